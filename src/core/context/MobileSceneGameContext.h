#pragma once

#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/context/SlotsSceneGameContext.h"
#include "platform/event/Connection.h"
#include "platform/event/ScopedConnection.h"

namespace lumi {

class IAdService;
class IAdjustService;
class IDeepLinkService;
class INetworkMonitor;
class IPushNotificationService;
class IiAdAttributionService;
struct DeepLinkData;
struct PushNotificationData;

// The composition root the device runs: the game context plus six device steps before the
// common ones, the launch parameters built from the configuration and the application's
// descriptor, every configuration key as a named value, and a network check before the
// session flow starts. It also answers the application's moves to the background and back,
// the links that open it, and the request layer's final failures (a restart) and demands for
// a newer client (the "Update" alert).
//
// Server classes are bound by the server library's binders of the device steps, and the
// session steps it places ("GameRestart", "TryRefresh") are made by name through the display
// factories. Three further binder names belong to this class: "casinoWiring" runs first in
// the first device step (the casino application's static wiring, before any other binding),
// "init" at the start of init(), before the network check, and "continueInit" when the network
// check has succeeded, before the game context's init().
class MobileSceneGameContext : public SlotsSceneGameContext {
public:
    static constexpr const char* CASINO_WIRING = "casinoWiring";
    static constexpr const char* INIT = "init";
    static constexpr const char* CONTINUE_INIT = "continueInit";
    static constexpr const char* OPEN_URL = "openUrl";

    static constexpr double BACKGROUND_THRESHOLD_MS = 10'000;
    static constexpr double RESTART_THRESHOLD_MS = 28'800'000;

    static constexpr const char* UPDATE_TITLE = "Update";
    static constexpr const char* UPDATE_MESSAGE =
        "A new version of Lumivane Slots is available! Get the update from the App Store now!";
    static constexpr const char* UPDATE_BUTTON = "Get Update";

    using SlotsSceneGameContext::SlotsSceneGameContext;

    // Keeps the screen on, then the base start-up.
    void startup() override;

    // The asset-address rule: "origAssetsUrl" is the configured "assetsUrl"; outside the
    // development environments ("VADER", "INDIAN", "LOCAL") and with a version set, "assetsUrl"
    // gets the version folder appended.
    static void applyAssetUrlRule(Object& valueMap);

    // The application was invoked for a reason with arguments; an opened address ("openUrl",
    // the address first) that is the social network's link to the application binds its
    // "kxSrc" and claims or keeps its "ticketId".
    void onInvoke(const std::string& reason, const std::vector<std::string>& arguments);

protected:
    void addStartupCalls(const std::shared_ptr<Call>& root) override;

    virtual void mobileStartup0();
    virtual void mobileStartup1();
    virtual void mobileStartup2();
    virtual void mobileStartup3();
    virtual void mobileStartup4();
    virtual void mobileStartup5();
    virtual void setServerConnection();

    // Starts the probe and waits for its result before the session flow.
    void init() override;
    virtual void checkNetwork();
    virtual void checkNetworkInit();
    virtual void retryNetwork();
    virtual void continueInit();

    virtual void onAppActivated();
    virtual void onAppDeactivated();
    virtual void onGetUpdate();
    virtual void onGetDeepLinkData(const std::shared_ptr<DeepLinkData>& data);
    virtual void onGetPushData(const std::shared_ptr<PushNotificationData>& data);
    virtual void claimRewardTicket(const std::string& ticketId);

    // A final failure or an unauthorised answer restarts the session, unless a login,
    // relogin, refresh or restart step runs; an answer that demands a newer client shows the
    // "Update" alert, which cannot be dismissed.
    void onNetworkError() override;
    void onVersionUpdate() override;

    void initExtensionCore() override;
    void initFirebaseSdk() override;
    void injectDeepLinkService() override;
    void initPushNotificationSdk() override;
    void initiAdAttribution() override;
    void initAdjustService() override;
    void initAdService() override;

    const std::string& clientPlatform() const { return clientPlatform_; }
    const std::string& serverAddress() const { return serverAddress_; }

private:
    void buildLaunchParameters();
    void applySignalCommandMap();
    void showUpdateAlert();
    void placeStep(const char* className);
    // Claims a record's ticket when it has one and is not rewarded yet, and marks it rewarded.
    void onLinkData(const std::optional<std::string>& ticketId, bool& hasBeenRewarded);

    std::string clientPlatform_;
    std::string serverAddress_;
    std::shared_ptr<INetworkMonitor> monitor_;
    Connection waitForResult_;
    bool sessionStarted_ = false;
    double savedMasterVolume_ = std::numeric_limits<double>::quiet_NaN();
    double timeDeactivated_ = -1;
    std::shared_ptr<IDeepLinkService> deepLinks_;
    std::shared_ptr<IPushNotificationService> push_;
    std::shared_ptr<IiAdAttributionService> searchAdAttribution_;
    std::shared_ptr<IAdjustService> attribution_;
    std::shared_ptr<IAdService> ads_;
    ScopedConnection activated_;
    ScopedConnection deactivated_;
    ScopedConnection invoked_;
};

}  // namespace lumi
