#pragma once

#include <memory>

#include "extras/view/competition/CompetitionPopupView.h"

namespace lumi {

class CompetitionAwardSignal;
class CompetitionPendingReward;
class IOdometer;

// The end-of-game award of a competition, a pop-up of the slot control bar shown by
// "ShowCompetitionAwardSignal": the place's header, the won chips and, for a player logged in
// to the social network, the share toggle. Collect posts the feed when sharing, then claims
// the reward, flies the chips to the control bar and books them on landing; the pop-up
// queue's entry ends only then. A show while it is on screen is ignored.
class EndOfCompetitionAwardView : public CompetitionPopupView {
public:
    static constexpr const char* NAME = "CompetitionAward";
    static constexpr const char* LAYOUT = "TournamentAward_layout";
    static constexpr const char* CLASS_NAME = "EndOfCompetitionAwardView";
    static constexpr const char* SINGLETON_ERROR = "Creating multiple EndOfCompetitionAwardView. This is a singleton.";
    static constexpr const char* COMPETITION_FEED_PATH = "feeds/competition_win";

    EndOfCompetitionAwardView();

    void inject(Injector& in) override;
    using CompetitionPopupView::onShow;
    void onShow(const std::shared_ptr<CompetitionPendingReward>& reward, std::function<void()> onComplete);

    double wonChips() const { return won_; }
    const std::shared_ptr<CompetitionPendingReward>& reward() const { return reward_; }

protected:
    void layoutComplete() override;
    void show(const Value& reward, std::function<void()> done) override;
    std::string feedPath() const override { return COMPETITION_FEED_PATH; }

private:
    void collect();
    void hide();
    void landed();

    std::shared_ptr<CompetitionAwardSignal> signal_;
    std::shared_ptr<CompetitionPendingReward> reward_;
    std::shared_ptr<IOdometer> totalWon_;
    double won_ = 0;
    bool landed_ = false;
};

}  // namespace lumi
