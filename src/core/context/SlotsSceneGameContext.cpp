/*
 * Adds to the base start-up chain what a slots session needs, then starts the session. The
 * request-layer hooks are bound in startup2, the named signals and the message box in startup3,
 * the ad and attribution fallbacks in startup12, and init() places the first session step. The
 * steps share their results through the injector, and the hooks they call are virtual, so a
 * subclass changes one hook without rewriting a step.
 */
#include "core/context/SlotsSceneGameContext.h"

#include "core/command/DisplayMessageBoxCommand.h"
#include "core/context/RequestLayerHooks.h"
#include "core/error/ErrorManager.h"
#include "core/error/ErrorReporting.h"
#include "core/service/NullAdService.h"
#include "core/service/NullAdjustService.h"
#include "core/signals/BaseSignal.h"
#include "core/signals/DisplayMessageBoxSignal.h"
#include "core/signals/GoToGameSignal.h"
#include "core/signals/GoToLobbySignal.h"
#include "core/signals/PropertyChangedSignal.h"
#include "core/signals/ShowPaytableSignal.h"
#include "core/util/PreloaderProgressTracker.h"
#include "core/view/DisplayFactories.h"
#include "core/view/MessageBoxQueue.h"
#include "core/view/ViewLayerManager.h"
#include "platform/display/DisplayObject.h"
#include "platform/trace/DebugTrace.h"
#include "platform/value/Object.h"

namespace lumi {
namespace {

// One flag for the whole process, not for a context: a second context sees the value the first one
// left.
bool& initializedFlag() {
    static bool flag = false;
    return flag;
}

}  // namespace

bool SlotsSceneGameContext::gameHasInitialized() { return initializedFlag(); }
void SlotsSceneGameContext::setGameHasInitialized(bool initialized) { initializedFlag() = initialized; }
void SlotsSceneGameContext::resetClassState() { initializedFlag() = false; }

void SlotsSceneGameContext::onNetworkError() {
    // A page that hosts the game shows its own error; a desktop or a device has no page.
    DebugTrace::write("showNativeError: there is no hosting page to show the error");
}

// The call is virtual, so a subclass that overrides only onNetworkError() handles unauthorised
// answers the same way.
void SlotsSceneGameContext::onUnauthorized() { onNetworkError(); }

void SlotsSceneGameContext::onVersionUpdate() {}

// A library above core binds the real services in an earlier step; only a root without them
// falls back to the nulls.
void SlotsSceneGameContext::initAdService() {
    // An existing mapping wins. As startup12 calls this, a binding made in any earlier step
    // counts.
    if (!injector()->hasMapping<IAdService>()) injector()->mapSingleton<IAdService, NullAdService>();
}

void SlotsSceneGameContext::initAdjustService() {
    if (!injector()->hasMapping<IAdjustService>()) injector()->mapSingleton<IAdjustService, NullAdjustService>();
}

void SlotsSceneGameContext::startup2() {
    SceneGameContext::startup2();
    // The injector that keeps these hooks belongs to this context, so a strong pointer here would
    // let the context keep itself alive.
    std::weak_ptr<SceneGameContext> weak = weak_from_this();
    auto call = [weak](void (SlotsSceneGameContext::*hook)()) {
        return [weak, hook] {
            // Once the context is gone the hook does nothing. The call through the member pointer
            // is virtual, so the subclass's override runs.
            if (auto self = std::static_pointer_cast<SlotsSceneGameContext>(weak.lock())) ((*self).*hook)();
        };
    };
    injector()->mapInstance(std::make_shared<RequestLayerHooks>(RequestLayerHooks{
        call(&SlotsSceneGameContext::onNetworkError), call(&SlotsSceneGameContext::onUnauthorized),
        call(&SlotsSceneGameContext::onVersionUpdate)}));
}

void SlotsSceneGameContext::startup3() {
    // The games' named signals whose classes exist; the rest come with their subsystems.
    bindNamedSignal<PropertyChangedSignal>("BetablePlayerModelChanged");
    for (const char* name : {"SlotsReelsStarted", "SlotsReelStopped", "SlotsReelsStopped", "SlotsNudgesComplete",
                             "RemoveBonusGameSignal", "PaytableClosedSignal", "GoToTournamentsSignal",
                             "TournamentSideBarSlideInSignal", "TournamentSideBarSlideOutSignal",
                             "ProcessNextActionSignal"}) {
        bindNamedSignal<BaseSignal>(name);
    }
    bindNamedSignal<ShowPaytableSignal>("ShowPaytableSignal");
    bindNamedSignal<GoToGameSignal>("GoToGameSignal");
    bindNamedSignal<GoToLobbySignal>("GoToLobbySignal");
    // One box on "popup" at a time; the queue keeps the others until it has closed.
    if (!injector()->hasMapping<MessageBoxQueue>()) injector()->mapSingleton<MessageBoxQueue>();
    signalCommandMap().mapSignalClass<DisplayMessageBoxSignal, DisplayMessageBoxCommand>();

    // These hooks run after the signals above are bound, so an override can already use them, and
    // before the base step.
    initExtensionCore();
    initFirebaseSdk();
    injectDeepLinkService();
    initPushNotificationSdk();
    initiAdAttribution();
    SceneGameContext::startup3();
}

void SlotsSceneGameContext::startup12() {
    SceneGameContext::startup12();
    initAdjustService();
    initAdService();
}

void SlotsSceneGameContext::init() {
    auto layers = injector()->get<ViewLayerManager>();
    // Must come before GameStart is added, or it would remove that step too. The start-up chain
    // also sits on "hidden" and goes with it.
    layers->layerRemoveChildren("hidden", 0, -1, Dispose::Yes);
    auto factories = injector()->get<DisplayFactories>();
    // Missing factories and a factory that makes nothing both leave start null and end in the
    // error report below.
    auto start = factories ? factories->make("GameStart", *injector()) : nullptr;
    if (start) {
        layers->layerAddChild("hidden", start);
    } else {
        // Reported rather than thrown: a step that throws is tried again on the next frame, which
        // would repeat init().
        ErrorReporting::current().reportClientError("SessionFlowError", "No class GameStart to start the session with",
                                                  std::nullopt, std::nullopt, Value::null());
    }
    // Counts in both branches, so progress advances even when no session step was made.
    PreloaderProgressTracker::instance().incrementProgress();
}

}  // namespace lumi
