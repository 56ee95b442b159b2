/*
 * Runs the store's opening and closing and its turn in the pop-up queue. onShowStore() keeps the
 * queue's callback, and endTurn() releases it: from hidden() after a plain close, from
 * onPurchaseConfirmed() after a purchase, or from removeFromStage(). hiding_ covers the time
 * "OnHide" plays and blocks a second close, while purchased_ tells hidden() to leave the turn
 * open.
 */
#include "store/view/StoreView.h"

#include <string>

#include "core/error/IClientErrorReporter.h"
#include "core/service/IPromotionsService.h"
#include "core/signals/PopupSignal.h"
#include "core/util/PopupQueue.h"
#include "platform/inject/Injector.h"
#include "platform/ui/Button.h"
#include "screen/view/LayoutSubView.h"
#include "server/dataModel/spec/Experiment.h"
#include "server/model/ExperimentModel.h"
#include "server/model/VTGSlotsPlayerModel.h"
#include "server/util/ActiveExperiments.h"
#include "social/ads/IronSourceAdView.h"

namespace lumi {

StoreView::StoreView() {
    setName(std::string(NAME));
    setLayoutName(std::string(LAYOUT));
}

StoreView::~StoreView() = default;

void StoreView::inject(Injector& in) {
    PurchasingView::inject(in);
    in.fill(showStoreSignal_, SHOW_SIGNAL);
    in.fill(showBankSignal_, BANK_SIGNAL);
    in.fill(popupQueue_);
    in.fill(promotionsService_);
    in.fill(experiments_);
    in.fill(errors_);
    Value pmx;
    // A value that is missing or not a boolean leaves the flag false.
    if (in.fill(pmx, "isPMX")) isPMX_ = pmx.asBool().value_or(false);
    // The check keeps a repeated inject from adding a second ad panel.
    if (subViews().empty()) addSubView(AD_HOST, std::make_shared<IronSourceAdView>(IronSourceAdView::STORE));
}

std::shared_ptr<ui::Button> StoreView::closeButton() { return getButton("CloseButton", true); }

void StoreView::stopShowHide() { stopAnimations({"OnShow", "OnHide"}); }

void StoreView::onShowStore(std::function<void()> onComplete) {
    // The store is already up, so this turn is released at once and the callback kept for the
    // first turn is not overwritten.
    if (visible()) {
        if (onComplete) onComplete();
        return;
    }
    popupCompleteCallback_ = std::move(onComplete);
    hiding_ = false;
    setVisible(true);
    purchased_ = false;
    stopShowHide();
    playThen("OnShow", {});
}

void StoreView::onClose() {
    if (!visible() || hiding_) return;
    // The follow-up entries go in while the store still holds its turn, so they wait behind it.
    // onPurchased() calls close() directly and queues none of them.
    queueCloseChain();
    close();
}

// The entries may run after this view is gone, so they capture weak pointers and never the view.
// Each one calls done itself when its service or signal has expired; otherwise the queue would
// wait on it for good.
void StoreView::queueCloseChain() {
    if (!popupQueue_) return;
    std::weak_ptr<IPromotionsService> promotions = promotionsService_;
    const bool inGame = slotsPlayerModel_ && slotsPlayerModel_->inGame;
    if (!inGame) {
        popupQueue_->enqueue(PROMOTIONS_ENTRY, [promotions](PopupQueue::Done done) {
            if (auto service = promotions.lock()) service->showPromotions(TRIGGER, done);
            else done();
        });
        return;
    }
    auto storeClosed = [promotions](PopupQueue::Done done) {
        if (auto service = promotions.lock()) service->showPromotionsWithGameType(TRIGGER, true, done);
        else done();
    };
    std::weak_ptr<PopupSignal> bankSignal = showBankSignal_;
    auto bank = [bankSignal](PopupQueue::Done done) {
        if (auto signal = bankSignal.lock()) signal->dispatch(ValueList{PopupSignal::doneValue(done)});
        else done();
    };
    static const std::vector<std::string> none;
    // With the variant the order is bank, then promotions; without it, promotions, then bank.
    const bool bankFirst = Experiment::hasVariant(experiments_ ? experiments_->tags() : none,
                                                  ActiveExperiments::BANK_POPUP_BEFORE);
    if (bankFirst) popupQueue_->enqueue(BANK_ENTRY, bank);
    popupQueue_->enqueue(PROMOTIONS_ENTRY, storeClosed);
    if (!bankFirst) popupQueue_->enqueue(BANK_ENTRY, bank);
}

void StoreView::close() {
    hiding_ = true;
    stopShowHide();
    playThen("OnHide", whileAlive(&StoreView::hidden));
}

void StoreView::hidden() {
    hiding_ = false;
    setVisible(false);
    if (!purchased_) endTurn();
}

void StoreView::endTurn() {
    // The callback is taken out before it is called, so a second endTurn() does nothing, and a
    // store reopened from inside done() keeps its new callback.
    auto done = std::move(popupCompleteCallback_);
    popupCompleteCallback_ = nullptr;
    if (done) done();
}

void StoreView::onPurchased(const ProductInfo& productInfo) {
    PurchasingView::onPurchased(productInfo);
    // A purchase that completes after the store was closed leaves the turn as the close
    // ended it: the confirmation shows, and nothing ends a second time.
    if (!visible() || hiding_) return;
    // Set before close(), because hidden() reads it to decide whether the turn ends there.
    purchased_ = true;
    close();
}

void StoreView::onPurchaseConfirmed() {
    if (purchased_) endTurn();
}

void StoreView::removeFromStage() {
    PurchasingView::removeFromStage();
    // A store that leaves with its HUD bar while it shows would hold the pop-up queue.
    hiding_ = false;
    endTurn();
}

void StoreView::onDispose() {
    if (rowsView_) {
        rowsView_->removeFromParent();
        rowsView_->dispose();
        rowsView_.reset();
    }
    PurchasingView::onDispose();
}

}  // namespace lumi
