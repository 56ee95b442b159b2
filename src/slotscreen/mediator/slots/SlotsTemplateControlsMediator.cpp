/*
 * Turns presses on the slot control bar into the bar's own signals and steps the line bet. The
 * buttons are wired when the layout is complete, and each handler looks up the mediator through a
 * weak reference and the bar through slotsControlsView, so a press that comes after either is gone
 * does nothing.
 */
#include "slotscreen/mediator/slots/SlotsTemplateControlsMediator.h"

#include "core/signals/BaseSignal.h"
#include "platform/ui/Button.h"
#include "slotscreen/view/slots/SlotsTemplateControlsView.h"

namespace lumi {

std::shared_ptr<BaseLayoutView> SlotsTemplateControlsMediator::getView() {
    return injectedView<SlotsTemplateControlsView>();
}

std::shared_ptr<SlotsTemplateControlsView> SlotsTemplateControlsMediator::slotsControlsView() const {
    return std::dynamic_pointer_cast<SlotsTemplateControlsView>(screen());
}

void SlotsTemplateControlsMediator::layoutComplete() {
    ControlsMediator::layoutComplete();
    auto view = slotsControlsView();
    if (!view) return;
    std::weak_ptr<BaseLayoutViewMediator> weak = weak_from_this();
    auto wire = [&](const std::shared_ptr<ui::Button>& button, std::function<void(SlotsTemplateControlsMediator&)> act) {
        // A bar may lack a button; the others are still wired.
        if (!button) return;
        listenerManager().addEventListener<Event>(*button, ui::Button::TRIGGERED, [weak, act](Event&) {
            if (auto self = std::static_pointer_cast<SlotsTemplateControlsMediator>(weak.lock())) act(*self);
        });
    };
    wire(view->spinButton(), [](SlotsTemplateControlsMediator& m) {
        if (auto bar = m.slotsControlsView()) bar->spinButtonSignal().dispatch();
    });
    wire(view->skipButton(), [](SlotsTemplateControlsMediator& m) {
        if (auto bar = m.slotsControlsView()) bar->skipButtonSignal().dispatch();
    });
    wire(view->lowerBetButton(), [](SlotsTemplateControlsMediator& m) { m.stepBet(-1); });
    wire(view->raiseBetButton(), [](SlotsTemplateControlsMediator& m) { m.stepBet(1); });
}

void SlotsTemplateControlsMediator::stepBet(int step) {
    auto view = slotsControlsView();
    if (!view || !view->canChangeBet()) return;
    const int32_t index = view->betIndex() + step;
    // With five valid bets the indices run from 0 to 4: a step up from 4 gives 5 and is dropped,
    // with no wrap to the lowest bet.
    if (index < 0 || index >= view->validLineBetCount()) return;
    view->setBetIndex(index);
    view->setLineBet(view->validLineBetAt(index));
    // Sent last, so a listener that reads the bar already finds the new index and bet.
    view->betAmountSetSignal().dispatch(view->lineBet());
}

}  // namespace lumi
