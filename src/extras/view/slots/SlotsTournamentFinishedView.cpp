/*
 * Tells the player that the tournament play is over and closes on request. The button and close()
 * both end in onClose, which goes through the optional feed post to hide; the hand-back waits for
 * the end of the hide animation.
 */
#include "extras/view/slots/SlotsTournamentFinishedView.h"

#include "platform/ui/Button.h"

namespace lumi {

SlotsTournamentFinishedView::SlotsTournamentFinishedView() : SlotsTournamentPopupView(NAME, false, SINGLETON_ERROR) {}

std::shared_ptr<ui::Button> SlotsTournamentFinishedView::closeButton() {
    return std::dynamic_pointer_cast<ui::Button>(getControl("CloseButton", true));
}

void SlotsTournamentFinishedView::layoutComplete() {
    onButton("CloseButton", static_cast<void (SlotsTournamentPopupView::*)()>(&SlotsTournamentFinishedView::onClose));
}

void SlotsTournamentFinishedView::onShow(const Value&, std::function<void()> onComplete, std::function<void()> done) {
    if (popupVisible()) return;
    keepCallbacks(std::move(onComplete), std::move(done));
    showPopup();
    setUpSharing();
    playOnShow();
}

void SlotsTournamentFinishedView::close() {
    // Dropped before the guard in onClose, so even a call made while the pop-up is already closing
    // still cancels the completion, as long as finish has not run yet.
    onComplete_ = nullptr;
    onClose();
}

void SlotsTournamentFinishedView::onClose() {
    if (closing_ || !shown_) return;
    closing_ = true;
    if (shareSelected()) {
        shareFeed(whileAlive([](SlotsTournamentPopupView& v) { static_cast<SlotsTournamentFinishedView&>(v).hide(); }));
    } else {
        hide();
    }
}

void SlotsTournamentFinishedView::hide() {
    dropFeedListeners();
    stopOnShow();
    // Without an "OnHide" animation this step runs at once, before playOnHide returns.
    playOnHide(whileAlive([](SlotsTournamentPopupView& view) {
        view.setVisible(false);
        auto& self = static_cast<SlotsTournamentFinishedView&>(view);
        self.dropActivationListener();
        self.finish();
    }));
}

}  // namespace lumi
