#pragma once

#include <string>

#include "platform/statemachine/StatePhase.h"

namespace lumi {

// Where a state machine and its transition controller write what they do: every phase fired
// (logPhase) and every refused, queued, cancelled or dropped action (log).
class StateMachineLogger {
public:
    virtual ~StateMachineLogger() = default;

    virtual void log(const std::string& message) = 0;
    virtual void logPhase(StatePhase phase, const std::string& stateName) = 0;
};

}  // namespace lumi
