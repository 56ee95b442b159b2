#include "controls/context/ControlsStartupBindings.h"

#include "controls/animations/ControlsAnimationManager.h"
#include "controls/context/ControlsHudBindings.h"
#include "controls/layout/extensions/DefaultNumberFormatter.h"
#include "controls/ui/controls/BangupOdometerLabel.h"
#include "controls/ui/controls/AnimatedLabel.h"
#include "controls/ui/controls/LocLabel.h"
#include "controls/ui/controls/OdometerLabel.h"
#include "controls/ui/controls/text/VTGTextFieldTextRenderer.h"
#include "controls/util/ControlsClasses.h"
#include "core/context/SceneGameContext.h"
#include "core/record/ClassRegistry.h"
#include "platform/graphics/GraphicsClasses.h"
#include "platform/inject/Injector.h"
#include "platform/reflect/ReflectRegistry.h"
#include "platform/texture/BitmapFontRegistry.h"
#include "screen/view/BaseLayoutViewLinkers.h"
#include "screen/view/ScreenServices.h"

namespace lumi {

void addControlsStartupBindings(SceneGameContext& context) {
    context.addStepBinder("startup0", [](SceneGameContext& c) {
        registerControlsClasses(ClassRegistry::shared());
        // Layouts made from now on can create the controls library's elements by name.
        auto registry = ScreenServices::registry();
        // The bitmap filters that gradient texts list.
        if (!registry->findClass("scene.graphics.GlowFilter")) registerGraphicsClasses(*registry);
        if (!registry->findClass("layout.extensions.ParticleEmitterSprite")) {
            auto fonts = c.injector()->hasMapping<BitmapFontRegistry>() ? c.injector()->get<BitmapFontRegistry>() : nullptr;
            registerControlsElements(*registry, fonts, c.runtime().fonts);
            // Once per registry: an element class the screens' layouts may name and nothing
            // registered is a client error report, rather than a layout failing later.
            BaseLayoutViewLinkers::reportMissing(*registry);
        }
        // The counting label with the count-up listens to the reels once it is on the stage.
        c.viewMap().mapType<BangupOdometerLabel>();
        // Screens write their amounts with the full formatter from now on.
        ScreenServices::setNumberFormatterFactory([](const std::string& abbreviation) {
            auto formatter = std::make_shared<DefaultNumberFormatter>();
            formatter->setAbbreviation(abbreviation);
            return formatter;
        });
        const ContextRuntime& runtime = c.runtime();
        if (runtime.clock && runtime.timers) LocLabel::setTimers(*runtime.clock, runtime.timers);
        if (runtime.timers) OdometerLabel::setTimers(runtime.timers);
        // Animated labels find their fonts by name among the loaded ones.
        auto* injector = c.injector().get();
        AnimatedLabel::setServices(injector->hasMapping<BitmapFontRegistry>() ? injector->get<BitmapFontRegistry>() : nullptr,
                                   runtime.timers);
        // Text snapshots take their textures out of the runtime's texture memory.
        VTGTextFieldTextRenderer::setTextureMemory(runtime.graphics);
        // Every screen and sub-view made from now on plays its animations through the engine.
        ScreenServices::setAnimationManagerFactory([] { return std::make_unique<ControlsAnimationManager>(); });
    });
    ControlsHudBindings::add(context);
}

}  // namespace lumi
