#pragma once

#include <memory>
#include <string>

#include "core/context/SlotsSceneGameContext.h"
#include "platform/event/Connection.h"

namespace lumi {

class INetworkMonitor;

// The composition root the device runs: the game context plus six device steps before the
// common ones, the launch parameters built from the configuration and the application's
// descriptor, every configuration key as a named value, and a network check before the
// session flow starts.
//
// Server classes are bound by the server library's binders of the device steps. Two further
// binder names belong to this class: "casinoWiring" runs first in the first device step (the
// casino application's static wiring, before any other binding), "init" at the start of
// init(), before the network check, and "continueInit" when the network check has
// succeeded, before the game context's init().
class MobileSceneGameContext : public SlotsSceneGameContext {
public:
    static constexpr const char* CASINO_WIRING = "casinoWiring";
    static constexpr const char* INIT = "init";
    static constexpr const char* CONTINUE_INIT = "continueInit";

    using SlotsSceneGameContext::SlotsSceneGameContext;

    // Keeps the screen on, then the base start-up.
    void startup() override;

    // The asset-address rule: "origAssetsUrl" is the configured "assetsUrl"; outside the
    // development environments ("VADER", "INDIAN", "LOCAL") and with a version set, "assetsUrl"
    // gets the version folder appended.
    static void applyAssetUrlRule(Object& valueMap);

protected:
    void addStartupCalls(const std::shared_ptr<Call>& root) override;

    virtual void mobileStartup0();
    virtual void mobileStartup1();
    virtual void mobileStartup2();
    virtual void mobileStartup3();
    virtual void mobileStartup4();
    virtual void mobileStartup5() {}
    virtual void setServerConnection();

    // Starts the probe and waits for its result before the session flow.
    void init() override;
    virtual void checkNetwork();
    virtual void checkNetworkInit();
    virtual void retryNetwork();
    virtual void continueInit();

    const std::string& clientPlatform() const { return clientPlatform_; }
    const std::string& serverAddress() const { return serverAddress_; }

private:
    void buildLaunchParameters();

    std::string clientPlatform_;
    std::string serverAddress_;
    std::shared_ptr<INetworkMonitor> monitor_;
    Connection waitForResult_;
    bool sessionStarted_ = false;
};

}  // namespace lumi
