#pragma once

#include <functional>
#include <string>

#include "extras/view/slots/SlotsTournamentPopupView.h"

namespace lumi {

class BaseSignal;

// What the competition pop-ups of the slot control bar share beyond the tournament pop-ups':
// a screen name with a layout of its own, the done function taken from the last value of
// their signal, every "CloseButton" of the layout closing, and the common close: "OnShow"
// killed, "OnHide" played, at its end the pop-up hidden and done called once.
class CompetitionPopupView : public SlotsTournamentPopupView {
public:
    // The queue's done function carried as a signal's last value; none when it is absent.
    static std::function<void()> doneOf(const ValueList& values);

    void onShow(const Value& reward, std::function<void()> onComplete, std::function<void()> done) override;

protected:
    CompetitionPopupView(const std::string& screenName, const std::string& layoutName, const char* singletonError);

    // The show of the pop-up kind: `reward` none for the help and prize pages.
    virtual void show(const Value& reward, std::function<void()> done) = 0;
    // Every member of the group "CloseButton" runs the step.
    void onCloseButtons(void (CompetitionPopupView::*step)());
    // The pop-up's signal runs its show from layout completion on.
    void listenToShow(const std::shared_ptr<BaseSignal>& signal, bool withReward);
    // The common close.
    void closePopup();
};

}  // namespace lumi
