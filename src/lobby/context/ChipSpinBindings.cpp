/*
 * Wires the chip-spin overlay into a game context. Calling add() only queues two binders; the
 * pairing of view and mediator and the registration of the factory happen when their steps run,
 * and a view is made only when the factory is called.
 */
#include "lobby/context/ChipSpinBindings.h"

#include "core/context/MobileSceneGameContext.h"
#include "core/view/DisplayFactories.h"
#include "lobby/mediator/ChipSpinMediator.h"
#include "lobby/util/LobbyClasses.h"
#include "lobby/view/ChipSpinView.h"
#include "platform/inject/Injector.h"
#include "screen/view/ScreenServices.h"

namespace lumi {

void ChipSpinBindings::pairMediator(MediatorMap& mediators) { mediators.map<ChipSpinView, ChipSpinMediator>(); }

void ChipSpinBindings::registerScreen(DisplayFactories& factories) {
    factories.add("ChipSpinView", [](Injector&, const Value&) -> std::shared_ptr<DisplayObject> {
        auto view = std::make_shared<ChipSpinView>();
        // The view is published as it is made, so code that awards chips can reach it without
        // searching the display tree.
        IChipSpinView::setInstance(std::static_pointer_cast<IChipSpinView>(view));
        return view;
    });
}

void ChipSpinBindings::add(SceneGameContext& context) {
    context.addStepBinder(MobileSceneGameContext::CASINO_WIRING,
                          [](SceneGameContext& c) { pairMediator(c.mediatorMap()); });
    context.addStepBinder("startup0", [](SceneGameContext& c) {
        // Either lookup may come back empty; that registration is then skipped without an error.
        if (auto registry = ScreenServices::registry()) registerLobbyElements(*registry);
        if (auto factories = c.injector()->get<DisplayFactories>()) registerScreen(*factories);
    });
}

}  // namespace lumi
