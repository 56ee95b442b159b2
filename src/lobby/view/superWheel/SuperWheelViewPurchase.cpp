/*
 * Carries a purchase from the click to the start of the spin. A successful purchase asks for fresh
 * player data, and each reply is searched for a super wheel reward. A found reward grows the wheel
 * and leads to the spin; otherwise a named delayed call leads back to the request until retries_
 * is used up and the error box appears.
 */
#include <memory>

#include "core/model/DelayedEventsModel.h"
#include "core/model/MessageBoxData.h"
#include "core/enum/MessageBoxType.h"
#include "core/record/FunctionValue.h"
#include "core/schedule/MiniProcessManager.h"
#include "core/service/IProductStoreService.h"
#include "core/signals/BaseSignal.h"
#include "core/signals/DisplayMessageBoxSignal.h"
#include "lobby/view/superWheel/SuperWheelView.h"
#include "server/dataModel/SuperWheelPendingReward.h"
#include "server/model/VTGSlotsPlayerModel.h"
#include "server/service/IPlayerService.h"

namespace lumi {

void SuperWheelView::onPurchaseClick(const std::optional<ProductInfo>& productInfo) {
    if (!productInfo || !productStoreService_ || productStoreService_->playerIsCurrentlyPurchasing()) return;
    showSpinner();
    setButtonsEnabled(false);
    // The count belongs to one purchase, so each click starts with the full number of retries.
    retries_ = 0;
    // The handlers run later, when the argument may no longer exist, so they carry a copy.
    const ProductInfo product = *productInfo;
    std::weak_ptr<DisplayObject> weak = sharedFromThis();
    // The handlers are in place before makePurchase, so an answer given during that call is not
    // missed.
    listenForPurchase(
        [weak, product] {
            if (auto self = std::static_pointer_cast<SuperWheelView>(weak.lock())) self->onPurchased(product);
        },
        [weak] {
            auto self = std::static_pointer_cast<SuperWheelView>(weak.lock());
            if (!self) return;
            self->hideSpinner();
            self->setButtonsEnabled(true);
        });
    productStoreService_->makePurchase(product.specId, 1);
}

void SuperWheelView::onPurchased(const ProductInfo&) {
    // No confirmation box: the wheel itself shows what the purchase bought.
    hideSpinner();
    if (playerService_) playerService_->setDisablePlayerUpdate(false);
    requestPlayerData();
}

void SuperWheelView::requestPlayerData() {
    // Without a player service the search uses the player data already at hand.
    if (!playerService_) {
        searchReward();
        return;
    }
    std::weak_ptr<DisplayObject> weak = sharedFromThis();
    playerService_->updatePlayerData(false, [weak](const std::vector<Value>&) {
        if (auto self = std::static_pointer_cast<SuperWheelView>(weak.lock())) self->searchReward();
    });
}

void SuperWheelView::searchReward() {
    // A reply may come after the pop-up began to close; the reward then stays in the pending list,
    // unspun.
    if (!done_ || closing_) return;
    if (delayedEvents_) delayedEvents_->processDelayedEvents(DelayedEventsModel::FLAG_ONPURCHASE);
    // The old result is dropped first so that it cannot be spun again. The first matching reward
    // wins, and others wait in the list.
    reward_.reset();
    if (slotsPlayerModel_ && slotsPlayerModel_->pendingRewards) {
        for (const auto& pending : *slotsPlayerModel_->pendingRewards) {
            if (auto found = std::dynamic_pointer_cast<SuperWheelPendingReward>(pending)) {
                reward_ = found;
                break;
            }
        }
    }
    if (checkChallengeProgress_) checkChallengeProgress_->dispatch();
    if (reward_) {
        killTweens({"HideButtons", "ShowButtons", "GrowWheel"});
        // The spin waits for GrowWheel only; the buttons hide alongside it.
        playTracked("GrowWheel", &SuperWheelView::spin);
        playTracked("HideButtons");
        return;
    }
    // The first search finds retries_ at 0 and each miss adds one, so the sixth miss finds 5 and
    // shows the error.
    if (retries_ < MAX_RETRIES) {
        ++retries_;
        if (const auto& local = viewProcessManager()) {
            local->delayCallNamed(whileAlive(&SuperWheelView::requestPlayerData), RETRY_SECONDS, RETRY);
        }
        return;
    }
    showError();
}

void SuperWheelView::showError() {
    auto box = std::make_shared<MessageBoxData>();
    box->messageBoxType = std::string(MessageBoxType::SCROLL_TEXT);
    box->title = "ERROR!";
    box->message = "SOMETHING WENT WRONG. REFRESH APP TO RECEIVE SUPER WHEEL PRIZE.";
    box->button1Text = "OK";
    // The buttons, including the close button, are still disabled here, so this action is the
    // player's way out of the pop-up.
    box->callbackAction1 = FunctionValue::ofAction(whileAlive(&SuperWheelView::close));
    if (displayMessageBoxSignal_) displayMessageBoxSignal_->dispatch(Value(std::shared_ptr<HostObject>(box)));
}

void SuperWheelView::onPurchaseConfirmed() {}

}  // namespace lumi
