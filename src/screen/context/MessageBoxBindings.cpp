/*
 * Queues two step binders on a context: one pairs the view with its mediator, the other registers
 * a factory under the view's name. Nothing is bound until the context runs those steps.
 */
#include "screen/context/MessageBoxBindings.h"

#include "core/context/MobileSceneGameContext.h"
#include "core/model/MessageBoxData.h"
#include "core/view/DisplayFactories.h"
#include "platform/inject/Injector.h"
#include "screen/mediator/MessageBoxViewMediator.h"
#include "screen/view/MessageBoxView.h"

namespace lumi {

void MessageBoxBindings::pairMediator(MediatorMap& mediators) { mediators.map<MessageBoxView, MessageBoxViewMediator>(); }

void MessageBoxBindings::registerScreen(DisplayFactories& factories) {
    // Each call makes a new view around the MessageBoxData held by the passed value; the injector
    // is not needed.
    factories.add("MessageBoxView", [](Injector&, const Value& record) -> std::shared_ptr<DisplayObject> {
        return std::make_shared<MessageBoxView>(record.asHost<MessageBoxData>());
    });
}

void MessageBoxBindings::add(SceneGameContext& context) {
    context.addStepBinder(MobileSceneGameContext::CASINO_WIRING,
                          [](SceneGameContext& c) { pairMediator(c.mediatorMap()); });
    context.addStepBinder("startup0", [](SceneGameContext& c) {
        // When the injector yields no factories, the step passes without registering the screen.
        if (auto factories = c.injector()->get<DisplayFactories>()) registerScreen(*factories);
    });
}

}  // namespace lumi
