/*
 * Takes the promotion pop-up from a press or a purchase to its one answer. Every way out goes
 * through close and "OnHide" to hidden, which answers at once, waits for a running purchase, or
 * leaves the answer to onPurchaseConfirmed when something was bought. closing_ admits one closing,
 * purchased_ decides who answers, and shown_ is emptied by the first answer.
 */
#include "core/error/ErrorReporting.h"
#include "core/schedule/MiniProcessManager.h"
#include "core/service/IProductStoreService.h"
#include "core/signals/BaseSignal.h"
#include "platform/device/SystemBrowser.h"
#include "platform/value/Object.h"
#include "store/action/PromotionActions.h"
#include "store/dataModel/PromotionSpec.h"
#include "store/view/PromotionPopupView.h"

namespace lumi {

void PromotionPopupView::pressClose() {
    // Not during the opening animation, nor while an action is under way.
    if (!closeListening_ || acting_) return;
    close();
}

void PromotionPopupView::close() {
    // The promotion is present from showing until hidden or the purchase confirmation clears it,
    // so a late call has nothing left to close.
    if (closing_ || !promotion_) return;
    closing_ = true;
    closeListening_ = false;
    if (const auto& local = viewProcessManager()) {
        // The tick is removed so that the timer does not run on during the closing animation.
        local->removeByName(ON_TICK);
        local->killTween(ON_SHOW);
        local->killTween(ON_HIDE);
    }
    playTracked(ON_HIDE, &PromotionPopupView::hidden);
}

void PromotionPopupView::hidden() {
    setVisible(false);
    const auto& action = promotion_ ? promotion_->action : nullptr;
    // Both answers are worked out before the promotion is released, because the action's type is
    // read through it.
    const bool skipRest = action && PromotionActions::skipsRest(action->type);
    const bool interacted = acting_;
    promotion_.reset();
    // A purchase made here answers once the player has collected it.
    if (purchased_) return;
    if (purchaseRunning() && productStoreService_ && productStoreService_->purchaseCanceledSignal()) {
        // Its confirmation must not go with the screen: the answer waits for its end.
        answerWaits_ = true;
        std::weak_ptr<DisplayObject> weak = sharedFromThis();
        purchaseCanceled_ =
            productStoreService_->purchaseCanceledSignal()->addOnce([weak, interacted, skipRest](const ValueList&) {
                auto self = std::static_pointer_cast<PromotionPopupView>(weak.lock());
                // A success has set purchased_ by then and is answered in onPurchaseConfirmed;
                // answering here as well would use up shown_ and lose the bought spec id.
                if (self && !self->purchased_) self->answer(interacted, skipRest, std::nullopt);
            });
        return;
    }
    answer(interacted, skipRest, std::nullopt);
}

void PromotionPopupView::answer(bool interacted, bool skipRest, std::optional<double> purchaseSpec) {
    purchaseCanceled_.disconnect();
    answerWaits_ = false;
    // The callback is taken out before it is called, so a second or nested answer finds it empty
    // and does nothing.
    if (auto shown = std::exchange(shown_, nullptr)) shown(interacted, skipRest, purchaseSpec);
}

// --- Buying ---

void PromotionPopupView::onPurchased(const ProductInfo& productInfo) {
    PurchasingView::onPurchased(productInfo);
    // Set before close, because hidden reads it to leave the answer to the confirmation. If
    // "OnHide" had already ended, close returns at once and the answer still comes from there.
    purchased_ = true;
    boughtSpecId_ = productInfo.specId;
    close();
}

void PromotionPopupView::onPurchaseConfirmed() {
    if (!purchased_) return;
    promotion_.reset();
    // The spec id is widened to double for the answer: 12 becomes 12.0. skipRest is false, so a
    // purchase does not hold back the trigger's other pop-ups.
    answer(true, false, boughtSpecId_ ? std::optional<double>(*boughtSpecId_) : std::nullopt);
}

// --- The action buttons ---

void PromotionPopupView::pressAction() {
    if (actions_) actions_->press();
}

void PromotionPopupView::pressSecondary() {
    const auto& action = promotion_ ? promotion_->action : nullptr;
    // The second button opens an address only when the action carries one as a string under "url";
    // an "open_url" action is passed over here.
    if (!action || !action->data || action->type == "open_url") return;
    const Value* url = action->data->find("url");
    if (!url || !url->isString()) return;
    const std::string address(*url->asString());
    // The address comes from the server: only the browser opens it, and only a web address.
    const SystemBrowser::Result opened = browser_ ? browser_->open(address) : SystemBrowser::Result{false, "no browser"};
    if (!opened.ok) {
        ErrorReporting::current().reportClientError(
            "PromotionPopupError", "The promotion's address \"" + address + "\" was not opened: " + opened.error,
            std::nullopt, std::nullopt, Value());
    }
}

}  // namespace lumi
