/*
 * Makes the two level-up screens available by class name and ties each to its mediator. add()
 * defers both jobs to step binders, the factories going in at "startup0" and the pairings in the
 * casino wiring step.
 */
#include "lobby/context/LevelUpBindings.h"

#include "core/context/MobileSceneGameContext.h"
#include "core/view/DisplayFactories.h"
#include "lobby/mediator/levelUp/LevelUpMediator.h"
#include "lobby/mediator/levelUp/SimpleLevelUpMediator.h"
#include "lobby/view/levelUp/LevelUpView.h"
#include "lobby/view/levelUp/SimpleLevelUpView.h"
#include "platform/inject/Injector.h"

namespace lumi {

void LevelUpBindings::registerScreens(DisplayFactories& factories) {
    // The key is the view's own CLASS_NAME, so whoever asks for the screen must use that same
    // constant or its exact text.
    factories.add(SimpleLevelUpView::CLASS_NAME, [](Injector&, const Value&) -> std::shared_ptr<DisplayObject> {
        return std::make_shared<SimpleLevelUpView>();
    });
    factories.add(LevelUpView::CLASS_NAME, [](Injector&, const Value&) -> std::shared_ptr<DisplayObject> {
        return std::make_shared<LevelUpView>();
    });
}

void LevelUpBindings::pairMediators(MediatorMap& mediators) {
    mediators.map<SimpleLevelUpView, SimpleLevelUpMediator>();
    mediators.map<LevelUpView, LevelUpMediator>();
}

void LevelUpBindings::add(SceneGameContext& context) {
    context.addStepBinder(MobileSceneGameContext::CASINO_WIRING,
                          [](SceneGameContext& c) { pairMediators(c.mediatorMap()); });
    context.addStepBinder("startup0", [](SceneGameContext& c) {
        // Without a DisplayFactories the step passes quietly and no level-up screen is registered.
        if (auto factories = c.injector()->get<DisplayFactories>()) registerScreens(*factories);
    });
}

}  // namespace lumi
