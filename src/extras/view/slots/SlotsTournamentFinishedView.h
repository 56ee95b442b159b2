#pragma once

#include <memory>

#include "extras/view/slots/SlotsTournamentPopupView.h"

namespace lumi {

namespace ui {
class Button;
}  // namespace ui

// The finished pop-up of a tournament machine (no chips left for a tournament spin): Close
// (once per showing) posts the feed when the share toggle is selected, then "OnHide"; at its
// end the pop-up hides, the queue's done callback runs, then the completion when it is still
// there. close() drops the completion first, so the tournament's end can take over while the
// player stays. One at a time.
class SlotsTournamentFinishedView : public SlotsTournamentPopupView {
public:
    static constexpr const char* NAME = "TournamentFinished";
    static constexpr const char* CLASS_NAME = "SlotsTournamentFinishedView";
    static constexpr const char* SINGLETON_ERROR = "Creating multiple SlotsTournamentFinishedView. This is a singleton.";

    static SlotsTournamentFinishedView* instance() { return static_cast<SlotsTournamentFinishedView*>(liveInstance(NAME)); }

    SlotsTournamentFinishedView();

    // The reward is not used.
    void onShow(const Value& reward, std::function<void()> onComplete, std::function<void()> done) override;
    void close() override;
    std::shared_ptr<ui::Button> closeButton();

protected:
    void layoutComplete() override;

private:
    void onClose();
    void hide();

};

}  // namespace lumi
