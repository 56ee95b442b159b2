#pragma once

#include <memory>
#include <string>

#include "core/model/ConsoleModel.h"
#include "core/schedule/ProcessManager.h"
#include "core/view/ViewLayerManager.h"
#include "platform/inject/Injector.h"
#include "platform/texture/GraphicsContext.h"
#include "platform/time/WallClockTimers.h"
#include "support/ResourceWiring.h"

namespace lumi::testing {

// What the screens of a run are injected with, as the composition root maps it: the resource
// side's manager, cache, scheduler and console, the timers screens schedule on, the display
// layers, the shell's graphics, and where the assets come from.
inline void mapScreenInjections(Injector& in, const ResourceWiring& resources, std::shared_ptr<WallClockTimers> screenTimers,
                                std::shared_ptr<ViewLayerManager> layers, std::shared_ptr<GraphicsContext> graphics,
                                const std::string& assetBase) {
    in.mapInstance<ResourceManager>(resources.manager);
    in.mapInstance<IResourceManager>(resources.manager);
    in.mapInstance<IResourceCache>(resources.cache);
    in.mapInstance<ProcessManager>(resources.scheduler);
    in.mapInstance<ConsoleModel>(resources.console);
    in.mapInstance<WallClockTimers>(std::move(screenTimers));
    in.mapInstance<ViewLayerManager>(std::move(layers));
    in.mapInstance<GraphicsContext>(std::move(graphics));
    in.mapValue("assetsUrl", Value(assetBase));
    in.mapValue("staticDataVersion", Value("1"));
}

}  // namespace lumi::testing
