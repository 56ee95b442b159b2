/*
 * Wires a short-lived decoder, a controller and a machine together, and lets the state injector
 * fill the machine. Classes are registered before injection because decoding resolves names
 * against them.
 */
#include "slots/util/statemachine/SlotFlowMachineBuilder.h"

#include "platform/statemachine/StateInjector.h"
#include "platform/statemachine/TransitionController.h"
#include "slots/util/statemachine/SignalJSONStateDecoder.h"
#include "slots/util/statemachine/SlotFlowDefinition.h"
#include "slots/util/statemachine/VTGStateMachine.h"

namespace lumi {

std::shared_ptr<VTGStateMachine> SlotFlowMachineBuilder::build(const Value& definition, const Parts& parts) {
    auto decoder = std::make_shared<SignalJSONStateDecoder>(definition, parts.injector, parts.commandMap, parts.registry);
    if (parts.registerClasses) parts.registerClasses(*decoder);
    auto controller = TransitionController::create(parts.logger);
    auto machine = std::make_shared<VTGStateMachine>(controller, parts.logger);
    try {
        StateInjector(decoder).inject(*machine);
    } catch (...) {
        // Withdrawal comes first because destroy clears the records it works from. If decoding
        // itself failed, getStateList has already withdrawn the mappings and this call finds none.
        decoder->withdrawInjectedStates();
        decoder->destroy();
        throw;
    }
    decoder->destroy();
    return machine;
}

std::shared_ptr<VTGStateMachine> SlotFlowMachineBuilder::buildEmbedded(const Parts& parts) {
    return build(SlotFlowDefinition::parse(), parts);
}

}  // namespace lumi
