/*
 * Offers the settings menu as a screen made by name and pairs it with its mediator. The two halves
 * are bound to separate steps, and both refer to the same MenuView class, which links the screen
 * made to the controller it gets.
 */
#include "lobby/context/MenuBindings.h"

#include <string>

#include "core/context/MobileSceneGameContext.h"
#include "core/view/DisplayFactories.h"
#include "lobby/mediator/menu/MenuMediator.h"
#include "lobby/view/menu/MenuView.h"
#include "platform/inject/Injector.h"
#include "platform/inject/MediatorMap.h"

namespace lumi {

void MenuBindings::registerScreen(DisplayFactories& factories) {
    factories.add(std::string(MenuView::CLASS_NAME), [](Injector&, const Value&) -> std::shared_ptr<DisplayObject> {
        return std::make_shared<MenuView>();
    });
}

void MenuBindings::pairMediator(MediatorMap& mediators) { mediators.map<MenuView, MenuMediator>(); }

void MenuBindings::add(SceneGameContext& context) {
    context.addStepBinder(MobileSceneGameContext::CASINO_WIRING,
                          [](SceneGameContext& c) { pairMediator(c.mediatorMap()); });
    context.addStepBinder("startup0", [](SceneGameContext& c) {
        // With no DisplayFactories in the injector, the menu is left unregistered and the step
        // goes on.
        if (auto factories = c.injector()->get<DisplayFactories>()) registerScreen(*factories);
    });
}

}  // namespace lumi
