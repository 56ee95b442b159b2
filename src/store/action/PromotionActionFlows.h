#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/service/IAdService.h"
#include "platform/value/Object.h"
#include "platform/value/Value.h"
#include "store/action/PromotionActions.h"

namespace lumi {

class GameReference;
struct MessageBoxData;
class PendingReward;

// The state of one holder's actions, shared with the callbacks of its flows, which hold it
// weakly and do nothing once it is disposed. Only the action table's sources see it.
struct PromotionActions::Flows : std::enable_shared_from_this<PromotionActions::Flows> {
    using Handler = void (Flows::*)(const Object& data);

    // One row of the action table: the pop-up's handler, the card's, whether the pop-up stays
    // open for a flow of its own, and the skip entry. A null handler: no handler.
    struct Row {
        std::string_view type;
        Handler popup;
        Handler card;
        bool flow;
        bool skip;
    };
    static const Row* row(std::string_view type);

    Flows(std::weak_ptr<IPromotionActionHolder> holder, PromotionActionCollaborators collaborators);

    std::weak_ptr<IPromotionActionHolder> holder;
    PromotionActionCollaborators c;
    bool disposed = false;

    // --- shared steps -----------------------------------------------------------------------
    std::shared_ptr<IPromotionActionHolder> lockHolder() const;
    bool isPopup() const;
    // A callback of a flow step: nothing once the table is disposed or gone.
    std::function<void()> step(void (Flows::*method)());
    // The same for a service callback, whatever it hands on.
    std::function<void(const std::vector<Value>&)> serviceStep(void (Flows::*method)());
    void raiseSpinner();
    void lowerSpinner();
    void holdUpdates();
    void releaseUpdates();
    void pauseQueue();
    void resumeQueue();
    void closeHolder();
    void clearActing();
    // A box of the flows: one button, "OK" unless given, whose press runs the step.
    void showBox(const std::string& title, const std::string& message, std::function<void()> onButton = {},
                 const std::string& button = "OK");
    void dispatchBox(const std::shared_ptr<MessageBoxData>& box);
    // Flies the reward's chips from the action button to the HUD, then books them.
    void flyChips(double chips);
    void claim(const std::shared_ptr<PendingReward>& reward);
    void delay(std::function<void()> call, double seconds, std::string_view name = {});
    void report(const std::string& message) const;

    // --- the table's plain handlers ---------------------------------------------------------
    void purchase(const Object& data);
    void openStore(const Object& data);
    void openChallenges(const Object& data);
    void openSuperWheel(const Object& data);
    void openBank(const Object& data);
    void insertPopup(const char* name, const std::shared_ptr<BaseSignal>& signal);
    void openTournaments(const Object& data);
    void openLobby(const Object& data);
    void playSlots(const Object& data);
    void playVideoPoker(const Object& data);
    void playBlackjack(const Object& data);
    void openPromotion(const Object& data);
    void acceptTicket(const Object& data);
    void openUrl(const Object& data);
    void enablePushNotifications(const Object& data);

    // --- social login -----------------------------------------------------------------------
    void connect(const Object& data);
    void connectAccepted();
    void socialLoggedIn();
    void serverLoggedIn();
    void resit();
    void connectDone();
    void connectConfirmed();
    void connectResumed();
    void connectFailed();
    bool pausedQueue = false;
    bool resumePending = false;
    std::shared_ptr<GameReference> recordedGame;

    // --- sweepstakes and the promotion's reward ---------------------------------------------
    void enterSweepstakes(const Object& data);
    void sweepstakesEntered();
    void sweepstakesRefused();
    void claimReward(const Object& data);

    // --- rewarded video ---------------------------------------------------------------------
    void showAd(const Object& data);
    void listenToAds();
    void stopListening(bool rewarded, bool closedAndFailed);
    IAdService::Callback adListener(void (Flows::*handler)(const std::string& data));
    // Whether the event's data names another placement than the running video's.
    bool otherPlacement(const std::string& data) const;
    std::optional<std::string> placementOf(const std::string& data) const;
    void muteForVideo();
    void restoreVolume();
    void stopKeepAlive();
    void videoNotAvailable();
    void videoRewarded(const std::string& data);
    void videoClosed(const std::string& data);
    void videoClosedStep();
    void videoFailed(const std::string& data);
    void closeFromAd();
    void requestPlayerData();
    void videoConfirm();
    void endVideoFlows();
    std::string placement;
    bool videoRunning = false;
    bool rewardReceived = false;
    bool videoClosedSeen = false;
    bool volumeSaved = false;
    double savedVolume = 1;
    bool keepAlive = false;
    int retries = 0;
    IAdService::Callback rewardedListener;
    IAdService::Callback closedListener;
    IAdService::Callback failedListener;

    int spinners = 0;
    bool heldUpdates = false;
};

}  // namespace lumi
