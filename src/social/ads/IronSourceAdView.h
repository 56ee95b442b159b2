#pragma once

#include <memory>
#include <string>

#include "core/service/IAdService.h"
#include "screen/view/BaseLayoutView.h"

namespace lumi {

class AdViewPendingReward;
class BaseSignal;
class ConsoleModel;
class DelayedEventsModel;
class DisplayMessageBoxSignal;
class IPlayerService;
class ISlotsService;
class ISoundManager;
class IViralService;
class TimedCall;
class VTGSlotsPlayerModel;

// The panel that offers a rewarded video for chips, embedded by a host screen under its
// placement. It shows itself only while a video of its placement is available (or its own
// video is showing), plays the video on a tap with the game muted and the seat kept alive,
// and, once the ad network reports the reward, polls the player data until the server has put
// the reward into the inbox, then shows it and books its chips. The SDK's events are shared by
// every panel on stage: each acts only on those of its own placement.
class IronSourceAdView : public BaseLayoutView {
public:
    static constexpr const char* NAME = "IronSource";
    static constexpr const char* LOBBY_HUD = "LobbyHUD";
    static constexpr const char* SLOT_SIDE_BAR = "SlotSideBar";
    static constexpr const char* STORE = "Store";
    // What the player is told when no video can be shown, and while a watched video's reward
    // has not reached the player's data.
    static constexpr const char* NOT_AVAILABLE_MESSAGE = "ATTEMPTED TO SHOW AD WHEN NOT AVAILABLE. PLEASE TRY AGAIN LATER";
    static constexpr const char* STILL_PROCESSING_MESSAGE =
        "AD REWARD STILL PROCESSING. REWARD WILL BE DELIVERED TO YOUR ACCOUNT AND PRESENTED DURING LOGIN IN THE NEAR "
        "FUTURE.";
    // The re-polls one panel makes over its whole life while it waits for rewards.
    static constexpr int MAX_RETRIES = 5;
    // Seconds between two availability checks, and between two player-data re-polls.
    static constexpr double POLL_SECONDS = 1;

    explicit IronSourceAdView(std::string placement);
    ~IronSourceAdView() override;

    const std::string& placement() const { return placement_; }
    bool showing() const { return showing_; }
    bool rewarding() const { return rewarding_; }
    bool amountSet() const { return amountSet_; }
    int retryCount() const { return retryCount_; }
    // The reward found in the inbox, until its box is pressed.
    const std::shared_ptr<AdViewPendingReward>& reward() const { return reward_; }
    double chips() const { return chips_; }

    void inject(Injector& in) override;

    // Visible while its video shows or one is available; fills in the amount once it is known.
    void applyAvailability();

protected:
    void layoutComplete() override;
    void removeFromStage() override;

private:
    std::weak_ptr<IronSourceAdView> weakSelf();
    IAdService::Callback listener(void (IronSourceAdView::*handler)(const std::string&));
    void writeAmount();
    void onTap();
    void onRewarded(const std::string& data);
    void onClosed(const std::string& data);
    void onShowFailed(const std::string& data);
    void onNotAvailable();
    void endShow();
    void confirm();
    void askForPlayerData();
    void showReward();
    void showBox(const std::string& type, const std::string& title, const std::string& message);
    void dispatch(const std::shared_ptr<BaseSignal>& signal) const;
    void warn(const std::string& message) const;

    std::string placement_;
    bool showing_ = false;
    bool rewarding_ = false;
    bool amountSet_ = false;
    int retryCount_ = 0;
    double savedMasterVolume_ = 1;
    double chips_ = 0;
    std::shared_ptr<AdViewPendingReward> reward_;

    std::shared_ptr<IAdService> ads_;
    std::shared_ptr<ISoundManager> sounds_;
    std::shared_ptr<ISlotsService> slots_;
    std::shared_ptr<IPlayerService> players_;
    std::shared_ptr<VTGSlotsPlayerModel> player_;
    std::shared_ptr<DelayedEventsModel> delayedEvents_;
    std::shared_ptr<IViralService> viral_;
    std::shared_ptr<DisplayMessageBoxSignal> messageBox_;
    std::shared_ptr<BaseSignal> showSpinner_;
    std::shared_ptr<BaseSignal> hideSpinner_;
    std::shared_ptr<ConsoleModel> console_;

    IAdService::Callback rewarded_;
    IAdService::Callback closed_;
    IAdService::Callback showFailed_;
    std::shared_ptr<TimedCall> poll_;
};

}  // namespace lumi
