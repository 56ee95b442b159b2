#include "screen/context/ScreenStartupBindings.h"

#include "core/context/SceneGameContext.h"
#include "screen/context/DataModelCacheTimers.h"
#include "screen/context/ScreenClassRegistry.h"
#include "core/view/DisplayFactories.h"
#include "platform/texture/BitmapFontRegistry.h"
#include "platform/ui/Label.h"
#include "screen/view/BaseLayoutView.h"
#include "screen/mediator/LoadingViewMediator.h"
#include "screen/mediator/LoginViewMediator.h"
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
        // The classes the screens' layouts are built from; labels set renderer properties by it.
        auto classes = makeScreenClassRegistry(c.injector()->get<BitmapFontRegistry>(), runtime.fonts);
        ui::Label::propertyRegistry() = classes;
        ScreenServices::setRegistry(std::move(classes));
        if (runtime.clock && runtime.timers)
            c.injector()->mapInstance(std::make_shared<DataModelCacheTimers>(*runtime.clock, runtime.timers));
        auto views = c.injector()->get<DisplayFactories>();
        views->add("LoadingView", [](Injector&, const Value&) { return std::make_shared<LoadingView>(); });
        views->add("LoginView", [](Injector&, const Value&) { return std::make_shared<LoginView>(); });
    });
    context.addStepBinder("startup12", [](SceneGameContext& c) { c.mediatorMap().map<LoadingView, LoadingViewMediator>(); });
    // The game's pairing of the login screen, which the session steps place by name.
    context.addStepBinder("startup12", [](SceneGameContext& c) { c.mediatorMap().map<LoginView, LoginViewMediator>(); });
}

}  // namespace lumi
