/*
 * Supplies the super wheel's screen factory and mediator pairing to a game context. add() splits
 * them over two steps, so the view can be requested by name once "startup0" has run and gets its
 * controller through the casino wiring.
 */
#include "lobby/context/SuperWheelBindings.h"

#include "core/context/MobileSceneGameContext.h"
#include "core/view/DisplayFactories.h"
#include "lobby/mediator/superWheel/SuperWheelMediator.h"
#include "lobby/view/superWheel/SuperWheelView.h"
#include "platform/inject/Injector.h"

namespace lumi {

void SuperWheelBindings::registerScreens(DisplayFactories& factories) {
    factories.add(SuperWheelView::CLASS_NAME, [](Injector&, const Value&) -> std::shared_ptr<DisplayObject> {
        // A new wheel is made per request, with no arguments read.
        return std::make_shared<SuperWheelView>();
    });
}

void SuperWheelBindings::pairMediators(MediatorMap& mediators) { mediators.map<SuperWheelView, SuperWheelMediator>(); }

void SuperWheelBindings::add(SceneGameContext& context) {
    context.addStepBinder(MobileSceneGameContext::CASINO_WIRING,
                          [](SceneGameContext& c) { pairMediators(c.mediatorMap()); });
    context.addStepBinder("startup0", [](SceneGameContext& c) {
        if (auto factories = c.injector()->get<DisplayFactories>()) registerScreens(*factories);
    });
}

}  // namespace lumi
