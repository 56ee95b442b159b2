#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/statemachine/SignalState.h"

namespace lumi {

// Turns a state definition into states for the state injector.
class StateDecoder {
public:
    virtual ~StateDecoder() = default;

    // The states of the definition, in its order, with their transitions defined. Raises
    // StateDecodeError when the definition is bad.
    virtual std::vector<std::shared_ptr<SignalState>> getStateList() = 0;
    // Whether the machine starts in the state of that name.
    virtual bool isInitial(const std::string& stateName) const = 0;
};

}  // namespace lumi
