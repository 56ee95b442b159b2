#include "screen/context/ScreenStartupBindings.h"

#include "core/context/SceneGameContext.h"
#include "screen/context/DataModelCacheTimers.h"

namespace lumi {

void addScreenStartupBindings(SceneGameContext& context) {
    context.addStepBinder("startup0", [](SceneGameContext& c) {
        const ContextRuntime& runtime = c.runtime();
        if (runtime.clock && runtime.timers)
            c.injector()->mapInstance(std::make_shared<DataModelCacheTimers>(*runtime.clock, runtime.timers));
    });
}

}  // namespace lumi
