/*
 * Connects the daily challenges to a game context through two step binders. add() hands over the
 * lambdas, and the registering and pairing happen when the context runs the step each is bound to.
 * The lambdas capture nothing and work on the context passed to them.
 */
#include "lobby/context/ChallengeBindings.h"

#include "core/context/MobileSceneGameContext.h"
#include "core/record/ClassRegistry.h"
#include "core/view/DisplayFactories.h"
#include "lobby/mediator/challenges/ChallengeMenuMediator.h"
#include "lobby/mediator/challenges/ChallengeSlideInMediator.h"
#include "lobby/util/ChallengeClasses.h"
#include "lobby/view/challenges/ChallengeMenuView.h"
#include "lobby/view/challenges/ChallengeSlideInView.h"
#include "platform/inject/Injector.h"
#include "platform/inject/MediatorMap.h"
#include "screen/view/ScreenServices.h"

namespace lumi {

void ChallengeBindings::registerScreens(DisplayFactories& factories) {
    // Under the names of the HUD bar's stand-ins, which they replace.
    factories.add(ChallengeMenuView::CLASS_NAME, [](Injector&, const Value&) -> std::shared_ptr<DisplayObject> {
        // Each request makes a new view; neither the injector nor the arguments affect it.
        return std::make_shared<ChallengeMenuView>();
    });
    factories.add(ChallengeSlideInView::CLASS_NAME, [](Injector&, const Value&) -> std::shared_ptr<DisplayObject> {
        return std::make_shared<ChallengeSlideInView>();
    });
}

void ChallengeBindings::pairMediators(MediatorMap& mediators) {
    mediators.map<ChallengeMenuView, ChallengeMenuMediator>();
    mediators.map<ChallengeSlideInView, ChallengeSlideInMediator>();
}

void ChallengeBindings::add(SceneGameContext& context) {
    context.addStepBinder(MobileSceneGameContext::CASINO_WIRING,
                          [](SceneGameContext& c) { pairMediators(c.mediatorMap()); });
    context.addStepBinder("startup0", [](SceneGameContext& c) {
        // The record classes go to the shared registry whatever else is present. The layout
        // elements and the screens are each guarded, so when one lookup yields null the other
        // registration still takes place.
        registerChallengeClasses(ClassRegistry::shared());
        if (auto registry = ScreenServices::registry()) registerChallengeElements(*registry);
        if (auto factories = c.injector()->get<DisplayFactories>()) registerScreens(*factories);
    });
}

}  // namespace lumi
