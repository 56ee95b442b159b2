#include "lobby/context/ChallengeBindings.h"

#include "core/context/MobileSceneGameContext.h"
#include "core/record/ClassRegistry.h"
#include "core/view/DisplayFactories.h"
#include "lobby/util/ChallengeClasses.h"
#include "platform/inject/Injector.h"
#include "platform/inject/MediatorMap.h"
#include "screen/view/ScreenServices.h"

namespace lumi {

void ChallengeBindings::registerScreens(DisplayFactories& /*factories*/) {}

void ChallengeBindings::pairMediators(MediatorMap& /*mediators*/) {}

void ChallengeBindings::add(SceneGameContext& context) {
    context.addStepBinder(MobileSceneGameContext::CASINO_WIRING,
                          [](SceneGameContext& c) { pairMediators(c.mediatorMap()); });
    context.addStepBinder("startup0", [](SceneGameContext& c) {
        registerChallengeClasses(ClassRegistry::shared());
        if (auto registry = ScreenServices::registry()) registerChallengeElements(*registry);
        if (auto factories = c.injector()->get<DisplayFactories>()) registerScreens(*factories);
    });
}

}  // namespace lumi
