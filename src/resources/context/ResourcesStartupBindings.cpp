#include "resources/context/ResourcesStartupBindings.h"

#include "core/context/SceneGameContext.h"
#include "core/schedule/ProcessManager.h"
#include "resources/resources/MobileResourceCache.h"
#include "core/service/IResourceManager.h"
#include "resources/resources/ResourceManager.h"

namespace lumi {

void addResourcesStartupBindings(SceneGameContext& context) {
    context.addStepBinder("mobileStartup1", [](SceneGameContext& ctx) {
        Injector& injector = *ctx.injector();
        const ContextRuntime& runtime = ctx.runtime();
        injector.mapSingletonFactory<MobileResourceCache>(
            [applicationFolder = runtime.applicationFolder, storageFolder = runtime.storageFolder](Injector& in) {
                MobileResourceCache::Environment env;
                env.scheduler = in.get<ProcessManager>();
                env.applicationFolder = applicationFolder;
                env.storageFolder = storageFolder;
                return std::make_shared<MobileResourceCache>(std::move(env));
            });
        injector.mapAlias<IResourceCache, MobileResourceCache>();
    });
    // The session's steps load their manifests and the static data through it.
    context.addStepBinder("startup12", [](SceneGameContext& c) {
        c.injector()->mapSingleton<ResourceManager>();
        c.injector()->mapAlias<IResourceManager, ResourceManager>();
    });
}

}  // namespace lumi
