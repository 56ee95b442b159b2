#pragma once

#include "core/context/SceneGameContext.h"

namespace lumi {

// The composition root of the casino games: the base context plus the request layer's three
// hooks, the named signals of the games, the service hooks through which a device installs
// its native services, and the start of the session flow.
//
// Each subsystem binds its own services, screens and game-action commands from its step
// binders as it lands (the names are in GameContextTables). init() empties "hidden" and places
// there the first step of the session, "GameStart", made by the library that owns it through
// DisplayFactories.
class SlotsSceneGameContext : public SceneGameContext {
public:
    using SceneGameContext::SceneGameContext;

    // False from the start of the run until the first login attempt begins; never reset.
    static bool gameHasInitialized();
    static void setGameHasInitialized(bool initialized);
    // Class-wide state back to its start, for tests.
    static void resetClassState();

protected:
    // The request layer's hooks. Here: an unauthorised answer is a critical error, a critical
    // error asks the hosting page to show its native error (a trace line where there is no
    // page), a demand for a newer client does nothing.
    virtual void onNetworkError();
    virtual void onUnauthorized();
    virtual void onVersionUpdate();

    // The native services, each hook called once during start-up; a device replaces them.
    virtual void initExtensionCore() {}
    virtual void initFirebaseSdk() {}
    virtual void initPushNotificationSdk() {}
    virtual void initAdService();
    virtual void initAdjustService();
    virtual void injectDeepLinkService() {}
    virtual void initiAdAttribution() {}

    // Binds the request-layer hooks after the base step.
    void startup2() override;
    // Binds the games' named signals and runs the service hooks, then the base step.
    void startup3() override;
    // The base step, then the attribution and ad services.
    void startup12() override;
    void init() override;
};

}  // namespace lumi
