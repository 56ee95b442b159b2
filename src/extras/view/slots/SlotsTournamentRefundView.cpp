/*
 * Shows a pending tournament refund and settles it when the player closes the pop-up. onShow
 * stores the callbacks and the reward first, and onClose later spends that stored reward, so the
 * two share reward_ as their state.
 */
#include "extras/view/slots/SlotsTournamentRefundView.h"

#include "core/service/IViralService.h"
#include "platform/ui/Button.h"
#include "server/dataModel/TournamentPendingReward.h"
#include "server/model/VTGSlotsPlayerModel.h"

namespace lumi {

SlotsTournamentRefundView::SlotsTournamentRefundView() : SlotsTournamentPopupView(NAME, true, SINGLETON_ERROR) {}

std::shared_ptr<ui::Button> SlotsTournamentRefundView::closeButton() {
    return std::dynamic_pointer_cast<ui::Button>(getControl("CloseButton", true));
}

void SlotsTournamentRefundView::layoutComplete() {
    onButton("CloseButton", static_cast<void (SlotsTournamentPopupView::*)()>(&SlotsTournamentRefundView::onClose));
}

void SlotsTournamentRefundView::onShow(const Value& reward, std::function<void()> onComplete, std::function<void()> done) {
    // A call during a showing changes nothing: the reward and callbacks already held stay in
    // place.
    if (popupVisible()) return;
    keepCallbacks(std::move(onComplete), std::move(done));
    reward_ = reward.asHost<TournamentPendingReward>();
    showPopup();
    playOnShow();
}

void SlotsTournamentRefundView::onClose() {
    if (closing_ || !shown_) return;
    // Set before the claim, so a second press while the hide animation runs cannot accept the same
    // reward again.
    closing_ = true;
    if (reward_) {
        if (viral_) viral_->acceptPendingReward(reward_);
        if (slotsPlayer_) slotsPlayer_->removePendingReward(reward_);
    }
    reward_.reset();
    stopOnShow();
    playOnHide(whileAlive([](SlotsTournamentPopupView& view) {
        view.setVisible(false);
        static_cast<SlotsTournamentRefundView&>(view).finish();
    }));
}

}  // namespace lumi
