/*
 * Makes the chip store and chip bank screens available by class name and pairs each view with its
 * mediator. Both happen inside startup steps that add() hands to the context, so nothing is
 * registered until those steps run.
 */
#include "store/context/StoreViewBindings.h"

#include "core/context/MobileSceneGameContext.h"
#include "core/view/DisplayFactories.h"
#include "platform/inject/Injector.h"
#include "store/mediator/BankMediator.h"
#include "store/mediator/StoreMediator.h"
#include "store/view/BankView.h"
#include "store/view/StoreView.h"

namespace lumi {

void StoreViewBindings::registerScreens(DisplayFactories& factories) {
    // The injector and the value are ignored: every request makes a new view.
    factories.add(StoreView::CLASS_NAME, [](Injector&, const Value&) -> std::shared_ptr<DisplayObject> {
        return std::make_shared<StoreView>();
    });
    factories.add(BankView::CLASS_NAME, [](Injector&, const Value&) -> std::shared_ptr<DisplayObject> {
        return std::make_shared<BankView>();
    });
}

void StoreViewBindings::pairMediators(MediatorMap& mediators) {
    mediators.map<StoreView, StoreMediator>();
    mediators.map<BankView, BankMediator>();
}

void StoreViewBindings::add(SceneGameContext& context) {
    // The pairing belongs to the view's type, not to one instance, so it covers every view the
    // factories make.
    context.addStepBinder(MobileSceneGameContext::CASINO_WIRING,
                          [](SceneGameContext& c) { pairMediators(c.mediatorMap()); });
    context.addStepBinder("startup0", [](SceneGameContext& c) {
        if (auto factories = c.injector()->get<DisplayFactories>()) registerScreens(*factories);
    });
}

}  // namespace lumi
