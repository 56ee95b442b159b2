#pragma once

#include <deque>
#include <memory>
#include <string>

#include "controls/mediator/ControlsMediator.h"

namespace lumi {

class BaseSignal;
class DisplayMessageBoxSignal;
class FreeChipSpec;
class GameSettings;
class IPrizeWheelService;
class IGameSpecs;
class IPlayerService;
class LobbyControlsView;
class PopupSignal;
class ProcessManager;

// The lobby HUD's controller, on the shared HUD bar's. It opens the super wheel, the
// challenges, the bank and the deals through the pop-up queue, keeps the deals and buy areas,
// the bank and missions icons, the connect offer and its promised chips up to date, and from
// the lobby's first start runs a tick every second: the daily prize wheel (asked for when it
// falls due, queued at the head while it is due, the lobby music off while it is) and the
// hourly free chips (timer, fill bar, skeleton, and the claim with its chips flying to the
// HUD).
//
// The arrival in the lobby starts once, when both the HUD's layout is complete and the lobby
// has dispatched its first start, whichever comes last.
//
// What outlives the HUD: a free-chips claim's answer and its chips' flight hold the HUD
// weakly; the model's part of the booking (the chips added, player answers copied again)
// always runs, the display's part only while the HUD lives. A pause of the pop-up queue that
// the HUD still holds when it is removed is released.
class LobbyControlsMediator : public ControlsMediator {
public:
    static constexpr const char* SUPER_WHEEL_POPUP = "ShowSuperWheel";
    static constexpr const char* CHALLENGES_POPUP = "ShowChallenges";
    static constexpr const char* BANK_POPUP = "ShowBank";
    static constexpr const char* DEALS_POPUP = "PromotionsDeals";
    static constexpr const char* LOGIN_PROMOTIONS_POPUP = "PromotionsLogin";
    static constexpr const char* DAILY_WHEEL_POPUP = "ShowDailyPrizeWheel";
    static constexpr const char* DEALS_TRIGGER = "deals";
    static constexpr const char* LOGIN_TRIGGER = "login";
    static constexpr const char* DEAL_BUY_TEASE = "DealBuyTease";
    static constexpr const char* CONNECTED_TITLE = "GREAT JOB!";
    static constexpr const char* CONNECTED_MESSAGE = "YOU HAVE CONNECTED TO FACEBOOK!";
    static constexpr const char* COLLECT_TEXT = "COLLECT";
    static constexpr const char* SHOW_HOURLY_TIMER = "ShowHourlyTimer";
    static constexpr const char* HIDE_HOURLY_TIMER = "HideHourlyTimer";
    static constexpr const char* DELAY_HIDING_HOURLY_TIMER = "DelayHidingHourlyTimer";
    static constexpr const char* MOVE_HOURLY_PRIZE_BAR = "MoveHourlyPrizeBar";
    static constexpr const char* HOURLY_PRIZE_BAR_WIDTH = "HourlyPrizeBarWidth";
    static constexpr const char* HOURLY_BONUS_SOUND = "HourlyBonus";
    static constexpr const char* LOBBY_MUSIC = "LobbyMusic";
    static constexpr const char* TICK = "LobbyHudTick";

    void inject(Injector& in) override;

    // --- The base's hooks ---
    void onLevelChanged(double level) override;
    void onDeviceProfileChanged(const DeviceProfile* profile) override;
    void setUpBuyButtons() override;
    void playBuyButtonSkeleton() override;
    void refreshFacebookConnect() override;
    void onLoginSuccess() override;

    // --- The HUD's own steps ---
    // Deals exist when a pop-up promotion lists the trigger "deals".
    bool dealsExist() const;
    void refreshDeals();
    void refreshBank();
    void refreshMissions();
    // One tick: the daily wheel, then the hourly free chips.
    void tick();
    void onHourlyPrizePressed();

    bool started() const { return started_; }
    bool arrivalBegun() const { return arrivalBegun_; }
    bool claimInProgress() const { return claimInProgress_; }
    bool musicOn() const { return musicOn_; }
    // The list's start position for the arrival's slide.
    double listStartPosition() const { return listStartPosition_; }
    // The fractions waiting to be shown on the hourly bar.
    const std::deque<double>& barValues() const { return barValues_; }
    bool barAnimating() const { return barAnimating_; }
    // The hourly bar's fill width for a fraction.
    double barWidth(double fraction) const;

protected:
    std::shared_ptr<BaseLayoutView> getView() override;
    void onMediatorRegister() override;
    void layoutComplete() override;
    void onMediatorRemove() override;

    std::shared_ptr<LobbyControlsView> lobbyControls() const;

private:
    // --- Arrival ---
    void markStarted();
    // The arrival in the lobby, run once.
    void beginArrival();
    void firstStart();
    void subscribe();
    void afterConnectBox();
    // The promotions and lingering rewards a login offers, as on arrival.
    void offerLoginPromotions();

    // --- Tick ---
    void dailyPart();
    void hourlyPart(double remainingMs);
    void queueDailyWheel();
    bool dailyWheelShowing() const;
    void animateBar();
    void resetTimerDisplay();
    void playTimer(const char* animation, std::function<void()> then = {});
    void setHourlySkeleton(const char* animation);
    bool hourlySpecUsable();

    // --- Claim ---
    void onClaimAnswered(bool granted, double amount);
    void bookDisplay();

    std::function<void()> alive(void (LobbyControlsMediator::*step)());
    void wire(const char* button, void (LobbyControlsMediator::*step)());
    void openSuperWheel();
    void openChallenges();
    void openBank();
    void openDeals();
    // Queues the pop-up promotions of the trigger under the name.
    void queuePromotions(const char* name, const char* trigger);
    void setQueuePaused(bool paused);

    std::shared_ptr<IGameSpecs> specs_;
    std::shared_ptr<IPlayerService> players_;
    std::shared_ptr<ProcessManager> scheduler_;
    std::shared_ptr<IPrizeWheelService> wheelRequests_;
    std::shared_ptr<DisplayMessageBoxSignal> messageBox_;
    std::shared_ptr<PopupSignal> showDailyWheel_, showSuperWheel_, showBank_, showChallenges_;
    std::shared_ptr<BaseSignal> playerDataCommand_, promotionsUpdated_, bankPurchased_, checkChallengeProgress_;
    Value interactivity_;
    std::shared_ptr<GameSettings> gameSettings_;
    std::shared_ptr<FreeChipSpec> freeChips_;

    bool isPMX_ = false;
    double listStartPosition_ = 370;
    bool started_ = false;
    bool laidOut_ = false;
    bool arrivalBegun_ = false;
    bool bankWired_ = false;
    bool dealsWired_ = false;
    bool holdsQueuePause_ = false;
    bool introSlide_ = false;

    bool lastDailyAvailable_ = false;
    bool dailyTicked_ = false;
    bool musicOn_ = false;
    std::deque<double> barValues_;
    bool barAnimating_ = false;
    bool claimInProgress_ = false;
    std::string hourlySkeletonAnimation_;
    bool badSpecReported_ = false;
};

}  // namespace lumi
