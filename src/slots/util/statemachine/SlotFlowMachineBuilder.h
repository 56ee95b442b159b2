#pragma once

#include <functional>
#include <memory>

#include "platform/value/Value.h"

namespace lumi {

class Injector;
class ReflectRegistry;
class SignalCommandMap;
class SignalJSONStateDecoder;
class StateMachineLogger;
class VTGStateMachine;

// Builds the slot flow's machine the way the slot machine screen's controller does:
// a decoder over the definition, the container and its signal-command map; a transition
// controller and a VTGStateMachine, both writing to the logger; the platform's state injector
// puts the decoded states into the machine, which then stands in the initial state without
// any phase having fired. Actions and cancels go through machine->controller().
//
// The return stack keeps the platform's bound (the newest 64 states), and a push from the
// state on top of it is pushed again: winning auto spins push "bet_spin" from
// "continue_auto_spins" without ever returning, and the bound keeps that from growing.
class SlotFlowMachineBuilder {
public:
    struct Parts {
        std::shared_ptr<Injector> injector;
        SignalCommandMap* commandMap = nullptr;  // must outlive the build
        std::shared_ptr<const ReflectRegistry> registry;
        std::shared_ptr<StateMachineLogger> logger;
        // Registers the command, guard and fallback classes the definition names.
        std::function<void(SignalJSONStateDecoder&)> registerClasses;
    };

    // Raises StateDecodeError when the definition cannot become a machine; nothing of it is
    // left then (no state, no scheduler, no container mapping).
    static std::shared_ptr<VTGStateMachine> build(const Value& definition, const Parts& parts);
    // The same over a fresh parse of the embedded definition (SlotFlowDefinition).
    static std::shared_ptr<VTGStateMachine> buildEmbedded(const Parts& parts);
};

}  // namespace lumi
