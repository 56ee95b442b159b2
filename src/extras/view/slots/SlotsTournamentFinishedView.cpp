#include "extras/view/slots/SlotsTournamentFinishedView.h"

#include "platform/error/Error.h"
#include "platform/ui/Button.h"

namespace lumi {

SlotsTournamentFinishedView* SlotsTournamentFinishedView::instance_ = nullptr;

SlotsTournamentFinishedView::SlotsTournamentFinishedView() : SlotsTournamentPopupView(NAME, false) {
    if (instance_) throw Error(SINGLETON_ERROR, 0, "Error");
    instance_ = this;
}

SlotsTournamentFinishedView::~SlotsTournamentFinishedView() {
    if (instance_ == this) instance_ = nullptr;
}

void SlotsTournamentFinishedView::onDispose() {
    SlotsTournamentPopupView::onDispose();
    if (instance_ == this) instance_ = nullptr;
}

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
    playOnHide(whileAlive([](SlotsTournamentPopupView& view) {
        view.setVisible(false);
        auto& self = static_cast<SlotsTournamentFinishedView&>(view);
        self.dropActivationListener();
        self.finish();
    }));
}

}  // namespace lumi
