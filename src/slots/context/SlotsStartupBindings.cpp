#include "slots/context/SlotsStartupBindings.h"

#include "core/context/SceneGameContext.h"
#include "core/record/ClassRegistry.h"
#include "platform/inject/Injector.h"
#include "server/context/ServiceDependenciesFactory.h"
#include "server/dataModel/spec/IGameSpecs.h"
#include "server/service/ISlotsService.h"
#include "slots/context/SlotFlowBindings.h"
#include "slots/model/SlotsGameScreenSpecs.h"
#include "slots/service/SlotsProgressiveService.h"
#include "screen/view/ScreenServices.h"
#include "slots/util/SlotsClasses.h"
#include "slots/util/SlotsAnticipationSignal.h"
#include "slots/util/SlotsDataModelClasses.h"
#include "slots/util/SlotsFakeAnticipationSignal.h"
#include "slots/util/SlotsSymbolMatchedSignal.h"
#include "slots/util/SlotsSymbolStoppedSignal.h"

namespace lumi {

void addSlotsStartupBindings(SceneGameContext& context) {
    addSlotFlowBindings(context);
    context.addStepBinder("startup0", [](SceneGameContext&) {
        // Specs, reel sets and answers are made by the names the data gives them.
        registerSlotsClasses(ClassRegistry::shared());
        // A machine screen's "Data" resource builds its reel script by name.
        registerSlotsDataModels(*ScreenServices::registry());
    });
    context.addStepBinder("startup3", [](SceneGameContext& c) {
        // The reel engine's own signal classes, beside the reel signals the core binds.
        c.signalCommandMap().instanceFor<SlotsAnticipationSignal>("SlotsAnticipation");
        c.signalCommandMap().instanceFor<SlotsFakeAnticipationSignal>("SlotsFakeAnticipation");
        c.signalCommandMap().instanceFor<SlotsSymbolStoppedSignal>("SlotsSymbolStopped");
        c.signalCommandMap().instanceFor<SlotsSymbolMatchedSignal>("SlotsSymbolMatched");
        // The play step reads the machine's screen from the spec store, bound by a later step.
        c.injector()->mapSingletonFactory<IGameScreenSpecs>([](Injector& in) -> std::shared_ptr<IGameScreenSpecs> {
            return std::make_shared<SlotsGameScreenSpecs>(in.get<IGameSpecs>());
        });
        // One progressive service for the whole run: its states outlive every screen.
        c.injector()->mapSingletonFactory<ISlotsProgressiveService>(
            [](Injector& in) -> std::shared_ptr<ISlotsProgressiveService> {
                return std::make_shared<SlotsProgressiveService>(makeServiceDependencies(in));
            });
    });
}

}  // namespace lumi
