/*
 * Runs a bonus game that one pick ends. Injection supplies the slots service and two closing
 * signals, which reaching the stage puts to use: the keep-alive starts and the listeners are
 * attached. Once the layout is complete its button leads to the pick, which sends the won jackpots
 * out through the summary signal. Leaving the stage ends the keep-alive.
 */
#include "slotscreen/view/slots/SlotsTemplateBonusGameView.h"

#include "core/signals/BaseSignal.h"
#include "platform/event/Event.h"
#include "platform/inject/Injector.h"
#include "platform/statemachine/StatePayload.h"
#include "platform/ui/Button.h"
#include "platform/value/Array.h"
#include "resources/resources/ResourceBundle.h"
#include "server/service/ISlotsService.h"
#include "slots/dataModel/slots/SlotsProgressiveJackpot.h"

namespace lumi {

SlotsTemplateBonusGameView::SlotsTemplateBonusGameView(int32_t specId, Value bonusOutcome,
                                                       std::weak_ptr<BaseLayoutView> controls,
                                                       std::shared_ptr<ResourceBundle> themeBundle)
    : specId_(specId),
      bonusOutcome_(std::move(bonusOutcome)),
      controls_(std::move(controls)),
      themeBundle_(std::move(themeBundle)),
      showSummaryScreen_(std::make_shared<BaseSignal>("showSummaryScreenSignal")),
      loadFailed_(std::make_shared<BaseSignal>("bonusGameLoadFailedSignal")) {
    setName(SCREEN_NAME);
    _showActivity = false;
}

void SlotsTemplateBonusGameView::inject(Injector& in) {
    BaseLayoutView::inject(in);
    in.fill(slots_);
    in.fill(payoutFinished_, "SlotsPayoutFrameFinishedSignal");
    in.fill(removeBonusGame_, "RemoveBonusGameSignal");
}

void SlotsTemplateBonusGameView::addedToStage() {
    if (slots_) {
        slots_->startAutoKeepAlive();
        // Remembers that this view started the keep-alive, so removeFromStage stops it only then,
        // and only once per start.
        keepingAlive_ = true;
    }
    // The listeners hold the view weakly, so they neither keep it alive nor touch it once it is
    // gone.
    std::weak_ptr<EventDispatcher> weak = weak_from_this();
    auto self = [weak] { return std::static_pointer_cast<SlotsTemplateBonusGameView>(weak.lock()); };
    if (payoutFinished_) {
        listenerManager().addSignalListener(*payoutFinished_, [self](const ValueList&) {
            if (auto view = self()) view->removeFromParent();
        });
    }
    if (removeBonusGame_) {
        listenerManager().addSignalListener(*removeBonusGame_, [self](const ValueList&) {
            // The locked pointer keeps the view alive until dispose returns, even if its parent
            // held the last other reference.
            if (auto view = self()) {
                view->removeFromParent();
                view->dispose();
            }
        });
    }
}

void SlotsTemplateBonusGameView::layoutComplete() {
    auto button = std::dynamic_pointer_cast<ui::Button>(getControl(PICK_BUTTON, true));
    // A layout without the button is accepted; the game then ends only when pick is called
    // directly.
    if (!button) return;
    std::weak_ptr<EventDispatcher> weak = weak_from_this();
    listenerManager().addEventListener<Event>(*button, ui::Button::TRIGGERED, [weak](Event&) {
        if (auto view = std::static_pointer_cast<SlotsTemplateBonusGameView>(weak.lock())) view->pick();
    });
}

void SlotsTemplateBonusGameView::pick() {
    if (picked_) return;
    // Set before the dispatch, so a listener that calls pick again cannot fire a second summary.
    picked_ = true;
    // Made even when nothing was won, so listeners get an empty list rather than no value.
    auto list = Array::make();
    for (const auto& jackpot : jackpotsWon_) list->push(Value(std::static_pointer_cast<HostObject>(jackpot)));
    showSummaryScreen_->dispatch(Value(std::static_pointer_cast<HostObject>(std::make_shared<StatePayload>(Value(list)))));
}

void SlotsTemplateBonusGameView::onViewLoadFailed() { loadFailed_->dispatch(); }

void SlotsTemplateBonusGameView::removeFromStage() {
    if (slots_ && keepingAlive_) slots_->stopAutoKeepAlive();
    keepingAlive_ = false;
}

}  // namespace lumi
