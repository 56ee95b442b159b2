#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "controls/mediator/ControlsMediator.h"
#include "platform/tween/Ease.h"

namespace lumi {

class BaseSignal;
class DelayedEventsModel;
class DisplayMessageBoxSignal;
class FreeChipSpec;
class IEncryptedStorage;
class IProductStoreService;
class IStatsController;
class IViralService;
class PendingReward;
class ShowMultiLevelUpSignal;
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
// has dispatched its first start, whichever comes last. It holds the pop-up queue while the
// game list moves to its start position (a slide back from the last page for a player new to
// the lobby), puts the daily wheel at the head of the queue when it is due, offers the store
// on a fresh login, queues the promotions of the moment and then the rewards still waiting in
// the inbox: super-wheel and ad rewards in chip boxes, level-up awards in the slide-in.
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
    static constexpr const char* RETURN_PROMOTIONS_POPUP = "PromotionsReturnToLobby";
    static constexpr const char* RETURN_TRIGGER = "return_to_lobby";
    static constexpr const char* LINGERING_SUPER_POPUP = "ShowLingeringSuperRewards";
    static constexpr const char* LINGERING_AD_POPUP = "ShowLingeringAdRewards";
    static constexpr const char* LEVEL_UP_POPUP = "ShowLevelUp";
    static constexpr const char* INTRO_SLIDE_TAG = "exp.lobby_intro_slide.v1";
    static constexpr const char* PUSH_NOTES_ALLOWED_KEY = "pushNotesAllowed";

    // How the player came to the lobby: back from a game played during this login, or fresh
    // from the login (the last game's last play came before it); neither without a last game
    // with a recorded play.
    enum class Arrival { Neither, Return, FreshLogin };
    static Arrival arrivalOf(const VTGSlotsPlayerModel* player);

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
    bool introSlide() const { return introSlide_; }
    // Releases the lobby's delayed events and queues the boxes and slide-ins of the rewards
    // still waiting in the inbox.
    void checkLingeringRewards();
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
    void beginSlide();
    void scrollBackToStart();
    void endSlide();
    void checkStoreOffer();
    void queueLingeringBox(const char* name, std::vector<std::shared_ptr<PendingReward>> rewards, const char* title,
                           const char* message);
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
    void queuePromotions(const char* name, const char* trigger, bool withGameType = false);
    enum QueueHold : unsigned { ARRIVAL_HOLD = 1, CONNECT_HOLD = 2 };
    void setQueuePaused(bool paused, QueueHold hold);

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
    std::shared_ptr<IStatsController> stats_;
    std::shared_ptr<IEncryptedStorage> storage_;
    std::shared_ptr<IProductStoreService> productStore_;
    std::shared_ptr<IViralService> viral_;
    std::shared_ptr<DelayedEventsModel> delayedEvents_;
    std::shared_ptr<ShowMultiLevelUpSignal> showMultiLevelUp_;
    std::optional<Ease> savedThrowEase_;
    double slideSeconds_ = 0;

    bool isPMX_ = false;
    double listStartPosition_ = 370;
    bool started_ = false;
    bool laidOut_ = false;
    bool arrivalBegun_ = false;
    bool bankWired_ = false;
    bool dealsWired_ = false;
    unsigned queueHolds_ = 0;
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
