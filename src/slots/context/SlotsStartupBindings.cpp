#include "slots/context/SlotsStartupBindings.h"

#include "core/context/SceneGameContext.h"
#include "core/record/ClassRegistry.h"
#include "platform/inject/Injector.h"
#include "server/context/ServiceDependenciesFactory.h"
#include "server/service/ISlotsService.h"
#include "slots/service/SlotsProgressiveService.h"
#include "slots/util/SlotsClasses.h"

namespace lumi {

void addSlotsStartupBindings(SceneGameContext& context) {
    context.addStepBinder("startup0", [](SceneGameContext&) {
        // Specs, reel sets and answers are made by the names the data gives them.
        registerSlotsClasses(ClassRegistry::shared());
    });
    context.addStepBinder("startup3", [](SceneGameContext& c) {
        // One progressive service for the whole run: its states outlive every screen.
        c.injector()->mapSingletonFactory<ISlotsProgressiveService>(
            [](Injector& in) -> std::shared_ptr<ISlotsProgressiveService> {
                return std::make_shared<SlotsProgressiveService>(makeServiceDependencies(in));
            });
    });
}

}  // namespace lumi
