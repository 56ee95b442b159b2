#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "screen/view/BaseLayoutView.h"

namespace lumi {

class CompetitionPendingReward;
class CountedSignal;
class DelayedCall;
class IOdometer;
class IPlayerService;
class IViralService;
class VTGSlotsPlayerModel;

// The lobby's slide-in of competition rewards in the second product variant, a sub-view of the
// lobby HUD: a batch of rewards is claimed in one request and its chips shown for 6 s, one
// slide-in at a time with the level-up and challenge slide-ins ("SlideInAvailableSignal").
// Batches that come while it shows or while another slide-in holds the slot wait their turn,
// without rewards already waiting. It never holds the pop-up queue: the done function runs at
// once. Leaving the stage frees the slot and drops the waiting batches (their rewards stay in
// the inbox).
class CompetitionAwardView : public BaseLayoutView {
public:
    using Rewards = std::vector<std::shared_ptr<CompetitionPendingReward>>;

    static constexpr const char* NAME = "CompetitionPopUp";
    static constexpr const char* LAYOUT = "TournamentPopUp_layout";
    static constexpr const char* CLASS_NAME = "CompetitionAwardView";
    static constexpr const char* SINGLETON_ERROR = "Creating multiple CompetitionAwardView. This is a singleton.";
    static constexpr double SHOW_SECONDS = 6;
    static constexpr const char* NEXT_AWARD = "ShowNextAward";

    CompetitionAwardView();
    ~CompetitionAwardView() override;

    void inject(Injector& in) override;
    void onShow(Rewards rewards, std::function<void()> onComplete = {});
    // The controller's step at layout completion.
    void hidePopup();

    const std::shared_ptr<IOdometer>& rewardText() const { return reward_; }
    bool showing() const { return showing_; }
    std::size_t queuedBatches() const { return queue_.size(); }

protected:
    void layoutComplete() override;
    void removeFromStage() override;

private:
    std::weak_ptr<CompetitionAwardView> weakSelf();
    void queueBatch(const Rewards& rewards);
    void listenForSlot();
    void claim(double sum);
    void close();
    void showNext();

    std::shared_ptr<CountedSignal> slot_;
    std::shared_ptr<IPlayerService> players_;
    std::shared_ptr<VTGSlotsPlayerModel> player_;
    std::shared_ptr<IViralService> viral_;
    std::shared_ptr<IOdometer> reward_;
    Rewards pending_;
    std::deque<Rewards> queue_;
    bool showing_ = false;
    bool holdsSlot_ = false;
    bool listening_ = false;
    std::shared_ptr<DelayedCall> closeCall_;
};

}  // namespace lumi
