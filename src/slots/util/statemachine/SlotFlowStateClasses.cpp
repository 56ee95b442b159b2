/*
 * Describes the slot flow's state classes to a reflection registry, so that a flow definition's
 * states can be made by class name. One template gives each class the same group and the same
 * constructor shape; the registering function only supplies the type and its dotted name.
 */
#include "slots/util/statemachine/SlotFlowStateClasses.h"

#include <string>

#include "platform/reflect/ReflectClassBuilder.h"
#include "platform/reflect/ReflectRegistry.h"
#include "slots/states/slots/SlotsBaseSpinState.h"
#include "slots/states/slots/SlotsBigWinState.h"
#include "slots/states/slots/SlotsQuickStopRequestedState.h"
#include "slots/states/slots/SlotsShowPaylinesState.h"
#include "slots/util/statemachine/VTGState.h"

namespace lumi {
namespace {

template <typename State>
ReflectClassBuilder<State> stateClass(std::string fullName) {
    ReflectClassBuilder<State> builder(std::move(fullName));
    builder.group(kSlotFlowStates).template constructor<std::string>();
    // The base must not be declared as extending itself.
    if constexpr (!std::is_same_v<State, VTGState>) builder.template extends<VTGState>();
    return builder;
}

}  // namespace

void registerSlotFlowStateClasses(ReflectRegistry& registry) {
    // VTGState is the first class added, so finding it stands for the whole set.
    if (registry.findClass(typeid(VTGState))) return;
    registry.add(stateClass<VTGState>("util.statemachine.VTGState"));
    registry.add(stateClass<SlotsBaseSpinState>("states.slots.SlotsBaseSpinState"));
    registry.add(stateClass<SlotsQuickStopRequestedState>("states.slots.SlotsQuickStopRequestedState"));
    registry.add(stateClass<SlotsBigWinState>("states.slots.SlotsBigWinState"));
    registry.add(stateClass<SlotsShowPaylinesState>("states.slots.SlotsShowPaylinesState"));
}

}  // namespace lumi
