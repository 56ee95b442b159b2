#include "screen/context/ScreenStartupBindings.h"

#include "core/context/SceneGameContext.h"
#include "screen/context/DataModelCacheTimers.h"
#include "core/view/DisplayFactories.h"
#include "screen/view/BaseLayoutView.h"
#include "screen/view/LoadingView.h"
#include "screen/view/ScreenServices.h"
#include "screen/view/LoginView.h"

namespace lumi {

void addScreenStartupBindings(SceneGameContext& context) {
    context.addStepBinder("startup0", [](SceneGameContext& c) {
        const ContextRuntime& runtime = c.runtime();
        // Every screen (and so every subclass) is injected when it is added under the root.
        c.viewMap().mapType<BaseLayoutView>();
        if (runtime.clock) ScreenServices::setClock(runtime.clock);
        if (runtime.clock && runtime.timers)
            c.injector()->mapInstance(std::make_shared<DataModelCacheTimers>(*runtime.clock, runtime.timers));
        auto views = c.injector()->get<DisplayFactories>();
        views->add("LoadingView", [](Injector&, const Value&) { return std::make_shared<LoadingView>(); });
        views->add("LoginView", [](Injector&, const Value&) { return std::make_shared<LoginView>(); });
    });
}

}  // namespace lumi
