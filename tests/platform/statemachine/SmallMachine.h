#pragma once

#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/error/UncaughtErrors.h"
#include "platform/statemachine/StateDecoder.h"
#include "platform/statemachine/StateInjector.h"
#include "platform/statemachine/StateMachine.h"
#include "platform/statemachine/TransitionController.h"

namespace lumi {
// Results print by kind and reason in failure messages.
inline void PrintTo(const TransitionResult& r, std::ostream* os) {
    *os << TransitionResult::kindName(r.kind);
    if (!r.reason.empty()) *os << " (" << r.reason << ")";
}
}  // namespace lumi

namespace lumi::testing {

// A logger that remembers its lines: messages as they are, phases as "phase:state".
class RecordingStateLogger : public StateMachineLogger {
public:
    void log(const std::string& message) override { lines.push_back(message); }
    void logPhase(StatePhase phase, const std::string& stateName) override {
        phases.push_back(std::string(statePhaseName(phase)) + ":" + stateName);
    }
    std::vector<std::string> lines;
    std::vector<std::string> phases;
};

// A decoder over states made in the test.
class ListDecoder : public StateDecoder {
public:
    ListDecoder(std::vector<std::shared_ptr<SignalState>> states, std::string initial)
        : states_(std::move(states)), initial_(std::move(initial)) {}
    std::vector<std::shared_ptr<SignalState>> getStateList() override {
        if (raise) raise();
        return states_;
    }
    bool isInitial(const std::string& name) const override { return name == initial_; }
    std::function<void()> raise;

private:
    std::vector<std::shared_ptr<SignalState>> states_;
    std::string initial_;
};

// Messages that reached the uncaught-error hook while it lives.
struct CapturedErrors {
    CapturedErrors() {
        UncaughtErrors::setHook([this](const UncaughtError& e) { messages.push_back(e.message); });
    }
    ~CapturedErrors() { UncaughtErrors::setHook(nullptr); }
    CapturedErrors(const CapturedErrors&) = delete;
    CapturedErrors& operator=(const CapturedErrors&) = delete;
    std::vector<std::string> messages;
};

// The small machine of these tests, with its transitions written as a decoder leaves them
// (the target is the action): "a" has "b", "@c" and "@nowhere" (a push into a state the
// machine lacks); "c" has "RETURN" and "d"; "d" has "RETURN"; "b" has none.
struct SmallMachine {
    explicit SmallMachine(const std::string& initial = "a", TransitionSettings settings = {}) {
        logger = std::make_shared<RecordingStateLogger>();
        controller = TransitionController::create(logger, settings);
        machine = std::make_unique<StateMachine>(controller, logger);
        for (const char* name : {"a", "b", "c", "d"}) states.push_back(std::make_shared<SignalState>(name));
        a().defineTrans("b", "b");
        a().defineTrans("@c", "@c");
        a().defineTrans("@nowhere", "@nowhere");
        c().defineTrans("RETURN", "RETURN");
        c().defineTrans("d", "d");
        d().defineTrans("RETURN", "RETURN");
        StateInjector(std::make_shared<ListDecoder>(states, initial)).inject(*machine);
    }

    SignalState& a() { return *states[0]; }
    SignalState& b() { return *states[1]; }
    SignalState& c() { return *states[2]; }
    SignalState& d() { return *states[3]; }

    TransitionResult action(const std::string& name, const Value& payload = {}) {
        return controller->action(name, payload);
    }
    std::vector<std::string> stack() const { return {controller->returnStack().begin(), controller->returnStack().end()}; }
    const std::string& current() const { return machine->currentStateName(); }

    // Records every phase of every state into `journal` as "phase:state".
    void recordPhases() {
        for (auto& s : states) {
            const std::string n = s->name();
            s->exitingGuard().add([this, n](const std::shared_ptr<StatePayload>&) { journal.push_back("exitingGuard:" + n); });
            s->enteringGuard().add([this, n](const std::shared_ptr<StatePayload>&) { journal.push_back("enteringGuard:" + n); });
            s->tearDown().add([this, n](const std::shared_ptr<StatePayload>&) { journal.push_back("tearDown:" + n); });
            s->entered().add([this, n](const std::shared_ptr<StatePayload>&) { journal.push_back("entered:" + n); });
            s->cancelled().add([this, n](const std::string& reason, const std::shared_ptr<StatePayload>&) {
                journal.push_back("cancelled:" + n + ":" + reason);
            });
        }
    }

    std::shared_ptr<RecordingStateLogger> logger;
    std::shared_ptr<TransitionController> controller;
    std::unique_ptr<StateMachine> machine;
    std::vector<std::shared_ptr<SignalState>> states;
    std::vector<std::string> journal;
};

// Listener counts of all five phases of a state, added up.
inline std::size_t phaseListeners(const SignalState& s) {
    return s.entered().numListeners() + s.enteringGuard().numListeners() + s.exitingGuard().numListeners() +
           s.tearDown().numListeners() + s.cancelled().numListeners();
}

}  // namespace lumi::testing
