#include "extras/context/ExtrasStartupBindings.h"

#include "core/context/SceneGameContext.h"
#include "core/record/ClassRegistry.h"
#include "extras/service/CompetitionService.h"
#include "extras/service/SlotsTournamentsService.h"
#include "extras/util/ExtrasClasses.h"
#include "platform/inject/Injector.h"
#include "server/context/ServiceDependenciesFactory.h"

namespace lumi {

void addExtrasStartupBindings(SceneGameContext& context) {
    context.addStepBinder("startup0", [](SceneGameContext&) { registerExtrasClasses(ClassRegistry::shared()); });
    context.addStepBinder("startup3", [](SceneGameContext& c) {
        c.injector()->mapSingletonFactory<ICompetitionService>([](Injector& in) -> std::shared_ptr<ICompetitionService> {
            return std::make_shared<CompetitionService>(makeServiceDependencies(in));
        });
        c.injector()->mapSingletonFactory<ISlotsTournamentsService>(
            [](Injector& in) -> std::shared_ptr<ISlotsTournamentsService> {
                return std::make_shared<SlotsTournamentsService>(makeServiceDependencies(in));
            });
    });
}

}  // namespace lumi
