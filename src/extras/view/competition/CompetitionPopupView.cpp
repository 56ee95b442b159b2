/*
 * Supplies the show and close steps that the competition pop-ups share. Derived views call
 * onCloseButtons and listenToShow when their layout is complete; the signal then leads to their
 * own show, and the buttons to their close step.
 */
#include "extras/view/competition/CompetitionPopupView.h"

#include "core/record/FunctionValue.h"
#include "core/signals/BaseSignal.h"
#include "platform/ui/Button.h"
#include "screen/util/ListenerManager.h"

namespace lumi {

CompetitionPopupView::CompetitionPopupView(const std::string& screenName, const std::string& layoutName,
                                           const char* singletonError)
    : SlotsTournamentPopupView(screenName, false, singletonError) {
    setLayoutName(layoutName);
}

std::function<void()> CompetitionPopupView::doneOf(const ValueList& values) {
    if (values.empty()) return {};
    const auto done = values.back().asHost<FunctionValue>();
    if (!done) return {};
    // The lambda holds the function object, so it outlives the signal's value list.
    return [done] { done->call({}); };
}

void CompetitionPopupView::onShow(const Value& reward, std::function<void()>, std::function<void()> done) {
    show(reward, std::move(done));
}

void CompetitionPopupView::onCloseButtons(void (CompetitionPopupView::*step)()) {
    auto call = whileAlive([step](SlotsTournamentPopupView& view) { (static_cast<CompetitionPopupView&>(view).*step)(); });
    // Stops at the first index without a button, so the group must be numbered from 0 without
    // gaps.
    for (int i = 0;; ++i) {
        auto button = std::dynamic_pointer_cast<ui::Button>(getControlFromGroup("CloseButton", i, true));
        if (!button) break;
        listenerManager().addEventListener<Event>(*button, ui::Button::TRIGGERED, [call](Event&) { call(); });
    }
}

void CompetitionPopupView::listenToShow(const std::shared_ptr<BaseSignal>& signal, bool withReward) {
    if (!signal) return;
    std::weak_ptr<EventDispatcher> weak = weak_from_this();
    listenerManager().addSignalListener(*signal, [weak, withReward](const ValueList& values) {
        auto view = std::static_pointer_cast<CompetitionPopupView>(weak.lock());
        if (!view || view->removed()) return;
        // The last value is the done function, so a reward is present only when there are at least
        // two values.
        const Value reward = withReward && values.size() > 1 ? values[0] : Value();
        view->show(reward, doneOf(values));
    });
}

void CompetitionPopupView::closePopup() {
    if (closing_ || !shown_) return;
    // Set before the hide animation starts, so a second press while it plays returns above.
    closing_ = true;
    stopOnShow();
    playOnHide(whileAlive([](SlotsTournamentPopupView& view) {
        view.setVisible(false);
        static_cast<CompetitionPopupView&>(view).finish();
    }));
}

}  // namespace lumi
