#pragma once

#include "platform/reflect/ReflectGroup.h"

namespace lumi {

class ReflectRegistry;

// The state classes that a slot-flow definition may name by "_type": only these can be built
// from it, so a definition never constructs anything else. Each takes the state's name as its
// one constructor argument.
inline constexpr ReflectGroup kSlotFlowStates{"slotFlowStates"};

// Registers the slot flow's state classes in that group:
//   util.statemachine.VTGState            (what a state without "_type" is)
//   states.slots.SlotsBaseSpinState       ("bet_spin", "free_spins_spin")
//   states.slots.SlotsQuickStopRequestedState
//   states.slots.SlotsBigWinState
//   states.slots.SlotsShowPaylinesState
// The four derive from the first, so registry.cast<VTGState> takes each of them. Registering
// again into the same registry changes nothing.
void registerSlotFlowStateClasses(ReflectRegistry& registry);

}  // namespace lumi
