/*
 * Hooks the slot flow into two start-up steps; the bindings themselves are made inside the
 * lambdas.
 */
#include "slots/context/SlotFlowBindings.h"

#include "core/context/MobileSceneGameContext.h"
#include "core/context/SceneGameContext.h"
#include "platform/inject/Injector.h"
#include "platform/reflect/ReflectRegistry.h"
#include "platform/statemachine/StateMachineLogger.h"
#include "screen/view/ScreenServices.h"
#include "slots/model/FSMLoggerModel.h"
#include "slots/util/statemachine/SlotFlowStateClasses.h"

namespace lumi {

void addSlotFlowBindings(SceneGameContext& context) {
    // The alias gives the logger interface the same instance as the concrete class, so both names
    // share one log model.
    context.addStepBinder(MobileSceneGameContext::CASINO_WIRING, [](SceneGameContext& c) {
        c.injector()->mapSingleton<FSMLoggerModel>();
        c.injector()->mapAlias<StateMachineLogger, FSMLoggerModel>();
    });
    // The registry is dereferenced without a check, so this step relies on step 0 having set it.
    context.addStepBinder("startup1", [](SceneGameContext&) {
        // Not before step 0 has run whole: there the screen library sets the registry screens share.
        registerSlotFlowStateClasses(*ScreenServices::registry());
    });
}

}  // namespace lumi
