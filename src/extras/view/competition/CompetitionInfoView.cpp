/*
 * Runs a pop-up of help pages that scroll sideways by touch or by two buttons. layoutComplete
 * wires the controls and the show signal, after which turn moves the container and its scroll
 * event refreshes the page number. Showing and closing go through the shared pop-up base.
 */
#include "extras/view/competition/CompetitionInfoView.h"

#include "core/signals/PopupSignal.h"
#include "platform/inject/Injector.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollContainer.h"
#include "screen/util/ListenerManager.h"

namespace lumi {

CompetitionInfoView::CompetitionInfoView() : CompetitionPopupView(NAME, LAYOUT, SINGLETON_ERROR) {}

void CompetitionInfoView::inject(Injector& in) {
    CompetitionPopupView::inject(in);
    signal_ = in.get<PopupSignal>("ShowCompetitionInfoSignal");
}

void CompetitionInfoView::layoutComplete() {
    // The cast is needed because a derived member pointer does not convert to a base one by
    // itself.
    onCloseButtons(static_cast<void (CompetitionPopupView::*)()>(&CompetitionInfoView::close));
    listenToShow(signal_, false);
    scroll_ = getControlAs<ui::ScrollContainer>("ScrollContainer");
    if (scroll_) {
        scroll_->setInteractionMode(ui::ScrollInteractionMode::Touch);
        scroll_->setHorizontalScrollPolicy(ui::ScrollPolicy::On);
        scroll_->setVerticalScrollPolicy(ui::ScrollPolicy::Off);
        scroll_->setScrollBarDisplayMode(ui::ScrollBarDisplayMode::None);
        scroll_->setDecelerationRate(0.99);
        auto page = whileAlive([](SlotsTournamentPopupView& view) {
            auto& info = static_cast<CompetitionInfoView&>(view);
            if (auto label = info.getLabel("PageNumber", true); label && info.scroll_) {
                // The page index counts from 0, the label from 1.
                label->setText(std::to_string(info.scroll_->horizontalPageIndex() + 1));
            }
        });
        listenerManager().addEventListener<Event>(*scroll_, ui::Scroller::SCROLL, [page](Event&) { page(); });
    }
    auto turnBy = [this](const char* name, int by) {
        auto button = getButton(name, true);
        if (!button) return;
        auto call = whileAlive([by](SlotsTournamentPopupView& view) { static_cast<CompetitionInfoView&>(view).turn(by); });
        listenerManager().addEventListener<Event>(*button, ui::Button::TRIGGERED, [call](Event&) { call(); });
    };
    turnBy("LeftButton", -1);
    turnBy("RightButton", 1);
    if (auto label = getLabel("PageNumber", true)) label->setText("1");
    if (auto label = getLabel("TotalPages", true)) label->setText("2");
}

void CompetitionInfoView::turn(int by) {
    if (!scroll_) return;
    // At least 1, so the remainder below never divides by zero.
    const int count = std::max(1, scroll_->horizontalPageCount());
    // Adding count before the second remainder lifts a negative result: with 2 pages, going back
    // from page 0 gives -1, then 1. Going forward from page 1 gives 0.
    const int page = ((scroll_->horizontalPageIndex() + by) % count + count) % count;
    scroll_->scrollToPageIndex(page, 0, 0);
}

void CompetitionInfoView::onShow(std::function<void()> onComplete) { show(Value(), std::move(onComplete)); }

void CompetitionInfoView::show(const Value&, std::function<void()> done) {
    if (popupVisible()) {
        // The caller's done function still runs, so a repeated show does not leave it waiting.
        if (done) done();
        return;
    }
    keepCallbacks(nullptr, std::move(done));
    showPopup();
    playOnShow();
}

void CompetitionInfoView::close() { closePopup(); }

}  // namespace lumi
