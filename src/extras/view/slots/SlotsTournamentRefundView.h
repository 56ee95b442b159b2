#pragma once

#include <memory>

#include "extras/view/slots/SlotsTournamentPopupView.h"

namespace lumi {

class TournamentPendingReward;
namespace ui {
class Button;
}  // namespace ui

// The refund pop-up of a tournament machine: Close (once per showing) claims the reward and
// removes it from the inbox, then "OnHide"; at its end the pop-up hides, the queue's done
// callback runs, then the completion. No chips fly and updates are not paused: the refunded
// chips arrive with the next player update. One at a time.
class SlotsTournamentRefundView : public SlotsTournamentPopupView {
public:
    static constexpr const char* NAME = "TournamentRefund";
    static constexpr const char* CLASS_NAME = "SlotsTournamentRefundView";
    static constexpr const char* SINGLETON_ERROR = "Creating multiple SlotsTournamentRefundView. This is a singleton.";

    static SlotsTournamentRefundView* instance() { return static_cast<SlotsTournamentRefundView*>(liveInstance(NAME)); }

    SlotsTournamentRefundView();

    void onShow(const Value& reward, std::function<void()> onComplete, std::function<void()> done) override;
    std::shared_ptr<ui::Button> closeButton();
    const std::shared_ptr<TournamentPendingReward>& reward() const { return reward_; }

protected:
    void layoutComplete() override;

private:
    void onClose();

    std::shared_ptr<TournamentPendingReward> reward_;
};

}  // namespace lumi
