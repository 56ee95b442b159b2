#include "controls/context/ControlsStartupBindings.h"

#include "controls/animations/ControlsAnimationManager.h"
#include "controls/util/ControlsClasses.h"
#include "core/context/SceneGameContext.h"
#include "core/record/ClassRegistry.h"
#include "platform/reflect/ReflectRegistry.h"
#include "screen/view/ScreenServices.h"

namespace lumi {

void addControlsStartupBindings(SceneGameContext& context) {
    context.addStepBinder("startup0", [](SceneGameContext&) {
        registerControlsClasses(ClassRegistry::shared());
        // Layouts made from now on can create the particle and skeletal elements by name.
        auto registry = ScreenServices::registry();
        if (!registry->findClass("layout.extensions.ParticleEmitterSprite")) registerControlsElements(*registry);
        // Every screen and sub-view made from now on plays its animations through the engine.
        ScreenServices::setAnimationManagerFactory([] { return std::make_unique<ControlsAnimationManager>(); });
    });
}

}  // namespace lumi
