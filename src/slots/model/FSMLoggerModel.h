#pragma once

#include <memory>
#include <string>

#include "platform/statemachine/StateMachineLogger.h"

namespace lumi {

class ConsoleModel;
class Injector;

// Where the slot flow's machine and its transition controller write what they do: the
// console log at debug level. A phase is written as "[FSM] Phase: " + phase + " // State: " +
// state name. One instance, bound by the casino wiring; without a console of its own it
// writes to the application's, and without that nowhere.
class FSMLoggerModel : public StateMachineLogger {
public:
    static constexpr const char* PHASE_PREFIX = "[FSM] Phase: ";
    static constexpr const char* STATE_SEPARATOR = " // State: ";

    FSMLoggerModel() = default;
    explicit FSMLoggerModel(std::shared_ptr<ConsoleModel> console) : console_(std::move(console)) {}

    void inject(Injector& in);

    void log(const std::string& message) override;
    void logPhase(StatePhase phase, const std::string& stateName) override;

private:
    ConsoleModel* console() const;

    std::shared_ptr<ConsoleModel> console_;
};

}  // namespace lumi
