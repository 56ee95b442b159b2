#include "resources/context/ResourcesStartupBindings.h"

#include "core/context/SceneGameContext.h"
#include "core/service/IResourceCache.h"
#include "core/service/IResourceManager.h"
#include "resources/MobileResourceCache.h"
#include "resources/ResourceManager.h"

namespace lumi {

void addResourcesStartupBindings(SceneGameContext& context) {
    context.addStepBinder("mobileStartup1", [](SceneGameContext& c) {
        c.injector()->mapSingleton<IResourceCache, MobileResourceCache>();
    });
    context.addStepBinder("startup12", [](SceneGameContext& c) {
        c.injector()->mapSingleton<ResourceManager>();
        c.injector()->mapAlias<IResourceManager, ResourceManager>();
    });
}

}  // namespace lumi
