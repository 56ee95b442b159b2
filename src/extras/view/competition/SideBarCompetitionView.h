#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "extras/util/CompetitionPhaseMachine.h"
#include "extras/view/slots/SideBarSubView.h"

namespace lumi {

class BaseSignal;
class CompetitionAwardSignal;
class CompetitionPendingReward;
class CompetitionPlayer;
class CompetitionPlayerView;
class CompetitionSpec;
class CompetitionSummary;
class DelayedEventsModel;
class DisplayObject;
class ICompetitionService;
class IGameSpecs;
class IOdometer;
class IPlayerService;
class IViralService;
class PopupQueue;
class PopupSignal;

// The side bar's live competition board in the second product variant. Every half second it
// follows the player model's competition summary: it asks the competition service by its
// polling policy, runs its phase machine over the server's phases with a countdown, shows the
// prize pool, the number of entrants and a window of the board around the player, and
// settles the player's end-of-game reward (a pop-up for a payout, a silent claim without).
// Without a summary the side bar hides and the board asks again.
class SideBarCompetitionView : public SideBarSubView {
public:
    static constexpr std::array<std::string_view, 4> RANKS = {"HUD_TOUR_Blue_Ribbon", "HUD_TOUR_Red_Ribbon",
                                                              "HUD_TOUR_Green_Ribbon", "HUD_TOUR_Ribbon_White_Red"};
    static constexpr std::string_view AVATAR = "HUD_TOUR_Avatar";
    static constexpr double STALE_SECONDS = 20;
    // A summary younger than this is not refreshed; one older than REFRESH_MS always is.
    static constexpr double FRESH_MS = 2000;
    static constexpr double REFRESH_MS = 10000;
    static constexpr std::string_view SHOW_AWARD = "ShowCompetitionAward";
    static constexpr std::string_view SHOW_PRIZES = "ShowCompetitionPrizes";
    static constexpr std::string_view SHOW_INFO = "ShowCompetitionInfo";

    using SideBarSubView::SideBarSubView;
    ~SideBarCompetitionView() override;

    void inject(Injector& in) override;
    void onSetup() override;
    void onTick() override;
    void updateTimerView() override;

    // Settles the reward of the joined game.
    void checkPendingRewards();
    void syncCompetitionPlayers(const std::vector<std::shared_ptr<CompetitionPlayer>>& players,
                                const std::vector<std::shared_ptr<CompetitionPlayerView>>& rows);
    void updateCompetitionPlayer(const std::shared_ptr<CompetitionPlayer>& player, CompetitionPlayerView& row,
                                 bool isPlayer, int rank);
    void updateProfilePic(const std::shared_ptr<CompetitionPlayer>& player, CompetitionPlayerView& row);

    const std::shared_ptr<IOdometer>& prizePool() const { return prizePool_; }
    const std::shared_ptr<IOdometer>& playerCount() const { return playerCount_; }
    const std::shared_ptr<DisplayObject>& inProgressContainer() const { return active_; }
    const std::shared_ptr<DisplayObject>& startingContainer() const { return countdown_; }
    const std::shared_ptr<DisplayObject>& endingContainer() const { return freeSpins_; }

    // --- Read access for tests ---
    const CompetitionPhaseMachine& phases() const { return machine_; }
    int64_t competitionId() const { return competitionId_; }
    const std::vector<std::shared_ptr<CompetitionPlayerView>>& rows() const { return rows_; }
    const std::shared_ptr<CompetitionPlayerView>& ownRow() const { return ownRow_; }
    const std::shared_ptr<CompetitionSpec>& competitionSpec() const { return competition_; }
    bool playerSyncPaused() const { return syncPaused_; }

protected:
    double tickRate() const override { return 0.5; }
    double getEndMs() const override;

private:
    void update();
    void applyPollingPolicy(const CompetitionSummary* summary);
    void ask();
    void onAnswer(const std::shared_ptr<CompetitionSummary>& summary);
    void runPhaseMachine();
    void showPhase();
    void minimize(bool minimized);
    void openPopup(std::string_view name, const std::shared_ptr<PopupSignal>& signal);
    void stopAutoplay();
    void queueAward(const std::shared_ptr<CompetitionPendingReward>& reward);
    void onPictureLoaded(const std::shared_ptr<CompetitionPlayer>& player, const std::shared_ptr<Texture>& texture);
    void show(const std::shared_ptr<DisplayObject>& control, bool visible) const;
    std::shared_ptr<DisplayObject> control(std::string_view name) const;
    std::weak_ptr<SideBarCompetitionView> weakSelf();

    std::shared_ptr<IGameSpecs> specs_;
    std::shared_ptr<ICompetitionService> service_;
    std::shared_ptr<DelayedEventsModel> delayedEvents_;
    std::shared_ptr<IViralService> viral_;
    std::shared_ptr<IPlayerService> players_;
    std::shared_ptr<PopupQueue> popups_;
    std::shared_ptr<BaseSignal> checkAward_;
    std::shared_ptr<CompetitionAwardSignal> showAward_;
    std::shared_ptr<PopupSignal> showInfo_;
    std::shared_ptr<PopupSignal> showPrizes_;
    std::shared_ptr<BaseSignal> reelsStarted_;
    std::shared_ptr<BaseSignal> reelsStopped_;

    std::shared_ptr<CompetitionSpec> competition_;
    int64_t competitionId_ = -1;
    CompetitionPhaseMachine machine_;
    double lastUpdateMs_ = 0;
    double gapSeconds_ = 0;
    int32_t numberOfPlayers_ = 0;
    int32_t numberOfSittingPlayers_ = 0;
    bool syncPaused_ = false;
    bool showOutOfGame_ = false;
    bool setUp_ = false;

    std::shared_ptr<DisplayObject> maximized_;
    std::shared_ptr<DisplayObject> minimized_;
    std::vector<std::shared_ptr<CompetitionPlayerView>> rows_;
    std::shared_ptr<CompetitionPlayerView> ownRow_;
    std::shared_ptr<IOdometer> prizePool_;
    std::shared_ptr<IOdometer> playerCount_;
    std::vector<std::shared_ptr<ui::Label>> timerLabels_;
    std::vector<std::shared_ptr<DisplayObject>> winToEnter_;
    std::shared_ptr<DisplayObject> countdown_;
    std::shared_ptr<DisplayObject> notEnoughPlayers_;
    std::shared_ptr<DisplayObject> active_;
    std::shared_ptr<DisplayObject> freeSpins_;
    std::shared_ptr<DisplayObject> collapsedCountdown_;
    std::shared_ptr<ui::Label> collapsedStateLabel_;
    std::shared_ptr<DisplayObject> collapsedTimer_;
};

}  // namespace lumi
