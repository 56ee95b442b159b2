/*
 * Builds in two stages: the decoder's states are gathered and checked in local variables, and the
 * machine is changed only after the last check. A failed check is logged and raised as
 * StateDecodeError.
 */
#include "platform/statemachine/StateInjector.h"

#include <cstddef>
#include <exception>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/error/UncaughtErrors.h"
#include "platform/statemachine/StateDecodeError.h"

namespace lumi {
namespace {

[[noreturn]] void fail(const StateMachine& machine, const std::string& message) {
    if (const auto& logger = machine.logger()) UncaughtErrors::runGuarded([&] { logger->log(message); });
    throw StateDecodeError(message);
}

}  // namespace

void StateInjector::inject(StateMachine& machine) {
    if (!decoder_) fail(machine, "The state machine has no decoder to build from");
    if (machine.destroyed()) fail(machine, "The state machine is destroyed and cannot be built");

    std::vector<std::shared_ptr<SignalState>> states;
    std::vector<bool> initialFlags;
    try {
        states = decoder_->getStateList();
        // isInitial is decoder code too, so it is asked inside the try. A null state gets false to
        // keep flags and states at equal indexes; the loop below rejects it.
        for (const auto& state : states) initialFlags.push_back(state && decoder_->isInitial(state->name()));
    } catch (const StateDecodeError& e) {
        // Already the right type, so it is rethrown as it is; fail would build a new error from
        // the message alone and lose the details.
        if (const auto& logger = machine.logger()) UncaughtErrors::runGuarded([&] { logger->log(e.what()); });
        throw;
    } catch (const std::exception& e) {
        fail(machine, std::string("The state definition could not be decoded: ") + e.what());
    } catch (...) {
        fail(machine, "The state definition could not be decoded: an exception of unknown type");
    }

    std::set<std::string, std::less<>> names;
    std::vector<std::string> initial;
    for (std::size_t i = 0; i < states.size(); ++i) {
        const auto& state = states[i];
        if (!state) fail(machine, "The decoded states hold an empty entry");
        if (state->name().empty()) fail(machine, "A decoded state has no name");
        // The insert catches a name repeated within the decoded list, and hasState catches one the
        // machine already held.
        if (!names.insert(state->name()).second || machine.hasState(state->name())) {
            fail(machine, "The state \"" + state->name() + "\" is defined twice");
        }
        if (initialFlags[i]) initial.push_back(state->name());
    }
    if (initial.empty()) fail(machine, "None of the decoded states is the initial state");
    if (initial.size() > 1) {
        fail(machine, "More than one initial state: \"" + initial[0] + "\" and \"" + initial[1] + "\"");
    }

    // States go in first because setInitialState refuses a name the machine does not have.
    for (const auto& state : states) machine.addState(state);
    machine.setInitialState(initial.front());
}

}  // namespace lumi
