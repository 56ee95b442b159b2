/*
 * Adds two binders to the scene context, one for the first startup step and one for the casino
 * wiring step. The work is done inside the binders, which capture nothing and use only the context
 * and injector handed to them. The first registers the store's records and maps the promotions
 * service; the second maps the package amounts.
 */
#include "store/context/StoreStartupBindings.h"

#include "core/context/MobileSceneGameContext.h"
#include "core/context/SceneGameContext.h"
#include "core/record/ClassRegistry.h"
#include "core/signals/BaseSignal.h"
#include "platform/inject/Injector.h"
#include "server/context/ServiceDependenciesFactory.h"
#include "server/dataModel/spec/IGameSpecs.h"
#include "server/model/ExperimentModel.h"
#include "server/model/PlayerModel.h"
#include "store/service/PromotionsService.h"
#include "store/util/PackageUtil.h"
#include "store/util/StoreClasses.h"

namespace lumi {

void addStoreStartupBindings(SceneGameContext& context) {
    context.addStepBinder("startup0", [](SceneGameContext& c) {
        registerStoreClasses(ClassRegistry::shared());
        // The returned signal is not used here; the factory below asks the injector for the one of
        // this name.
        c.signalCommandMap().instanceFor<BaseSignal>("PromotionsUpdatedSignal");
        // Bound before the server's step 12, which binds the null promotions only when none is.
        c.injector()->mapSingletonFactory<IPromotionsService>([](Injector& in) -> std::shared_ptr<IPromotionsService> {
            return std::make_shared<PromotionsService>(makeServiceDependencies(in), in.get<PlayerModel>(),
                                                       in.get<BaseSignal>("PromotionsUpdatedSignal"));
        });
    });
    context.addStepBinder(MobileSceneGameContext::CASINO_WIRING, [](SceneGameContext& c) {
        c.injector()->mapSingletonFactory<IPackageUtil>([](Injector& in) -> std::shared_ptr<IPackageUtil> {
            // The specs and the experiments come from the injector, so both must be obtainable
            // when this factory runs.
            return std::make_shared<PackageUtil>(in.get<IGameSpecs>(), in.get<ExperimentModel>());
        });
    });
}

}  // namespace lumi
