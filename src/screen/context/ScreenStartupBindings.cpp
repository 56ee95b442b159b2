#include "screen/context/ScreenStartupBindings.h"

#include "core/context/SceneGameContext.h"
#include "core/view/DisplayFactories.h"
#include "platform/reflect/ReflectRegistry.h"
#include "platform/texture/BitmapFontRegistry.h"
#include "platform/ui/Label.h"
#include "screen/context/DataModelCacheTimers.h"
#include "screen/context/MessageBoxBindings.h"
#include "screen/context/ScreenClasses.h"
#include "screen/mediator/LoadingViewMediator.h"
#include "screen/mediator/LoginViewMediator.h"
#include "screen/model/LayoutDataModel.h"
#include "screen/view/BaseLayoutView.h"
#include "screen/view/LayoutSubView.h"
#include "screen/view/LoadingView.h"
#include "screen/view/LoginView.h"
#include "screen/view/ScreenServices.h"

namespace lumi {

void addScreenStartupBindings(SceneGameContext& context) {
    MessageBoxBindings::add(context);
    context.addStepBinder("startup0", [](SceneGameContext& c) {
        const ContextRuntime& runtime = c.runtime();
        // Every screen (and so every subclass) is injected when it is added under the root.
        c.viewMap().mapType<BaseLayoutView>();
        c.viewMap().mapType<LayoutSubView>();
        if (runtime.clock) ScreenServices::setClock(runtime.clock);
        // Screens made from now on build their layouts from these classes, unless the
        // application set a registry of its own.
        if (!ScreenServices::hasRegistry()) {
            auto registry = std::make_shared<ReflectRegistry>();
            auto fonts = c.injector()->hasMapping<BitmapFontRegistry>() ? c.injector()->get<BitmapFontRegistry>() : nullptr;
            registerScreenClasses(*registry, fonts, runtime.fonts);
            // Labels set their renderers' properties by the same classes.
            ui::Label::propertyRegistry() = registry;
            ScreenServices::setRegistry(registry);
        }
        if (runtime.clock && runtime.timers)
            c.injector()->mapInstance(std::make_shared<DataModelCacheTimers>(*runtime.clock, runtime.timers));
        auto views = c.injector()->get<DisplayFactories>();
        views->add("LoadingView", [](Injector&, const Value&) { return std::make_shared<LoadingView>(); });
        views->add("LoginView", [](Injector&, const Value&) { return std::make_shared<LoginView>(); });
    });
    context.addStepBinder("startup12", [](SceneGameContext& c) {
        c.mediatorMap().map<LoadingView, LoadingViewMediator>();
        // The game's pairing of the login screen, which the session steps place by name.
        c.mediatorMap().map<LoginView, LoginViewMediator>();
        c.injector()->mapSingleton<ILayoutDataModel, LayoutDataModel>();
    });
}

}  // namespace lumi
