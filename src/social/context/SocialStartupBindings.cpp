/*
 * Adds the social library's bindings to the start-up steps, and holds the factories those bindings
 * use. The steps only record mappings; a service is built later, when something first asks the
 * container for it, and its factory then gathers the collaborators from the same container. The ad
 * and attribution factories fall back to null objects when their SDK is not mapped, the rating
 * factory accepts missing collaborators, and the Facebook factory asks for its own without
 * checking. Values that may change or arrive late are passed as functions that look them up
 * through a weak pointer at each call.
 */
#include "social/context/SocialStartupBindings.h"

#include "core/context/MobileSceneGameContext.h"
#include "core/context/SceneGameContext.h"
#include "core/controller/IStatsController.h"
#include "core/record/ClassRegistry.h"
#include "core/record/Coercion.h"
#include "core/schedule/ProcessManager.h"
#include "core/service/IDeepLinkService.h"
#include "core/service/NullAdService.h"
#include "core/service/NullAdjustService.h"
#include "core/signals/DisplayMessageBoxSignal.h"
#include "core/signals/FacebookServicePurchaseSignal.h"
#include "core/signals/FacebookServiceSignal.h"
#include "core/view/DisplayFactories.h"
#include "platform/inject/MediatorMap.h"
#include "platform/value/Object.h"
#include "platform/inject/Injector.h"
#include "platform/native/ads/IRewardedVideoAds.h"
#include "platform/native/attribution/IInstallAttribution.h"
#include "platform/native/facebook/IFacebookSdk.h"
#include "server/context/ServiceDependenciesFactory.h"
#include "server/model/PlayerModel.h"
#include "server/service/IEncryptedStorage.h"
#include "server/service/IVTGService.h"
#include "social/ads/IronSourceAdMediator.h"
#include "social/ads/IronSourceAdService.h"
#include "social/ads/IronSourceAdView.h"
#include "social/attribution/AdjustService.h"
#include "social/mediator/RateAppMediator.h"
#include "social/service/MobileAppRatingService.h"
#include "social/view/RateAppView.h"
#include "core/signals/PopupSignal.h"
#include "core/util/PopupQueue.h"
#include "platform/locale/LocalCalendar.h"
#include "platform/time/IClock.h"
#include "server/dataModel/spec/IGameSpecs.h"
#include "server/service/IPlayerService.h"
#include "slots/model/SlotsBankModel.h"
#include "social/context/DeviceLinkBindings.h"
#include "social/context/ViralServiceBindings.h"
#include "social/service/MobileFacebookService.h"
#include "social/signals/FacebookLoginWithPublishPermissionsSignal.h"
#include "social/signals/FacebookLoginWithReadPermissionsSignal.h"
#include "social/util/OpenGraphUtil.h"
#include "social/util/SocialClasses.h"
#include "social/util/ViralUtil.h"

namespace lumi {
namespace {

// Null becomes an empty string. Whether the name is mapped is not checked here; namedText does
// that before it calls this.
std::string text(Injector& in, const char* name) {
    const Value v = in.value(name);
    return v.isNullish() ? std::string() : Coercion::toText(v);
}

// Gathers what MobileFacebookService works with. No hasMapping check is made, unlike in the
// factories below, so these mappings must be in place before IFacebookService is first asked for.
FacebookServiceCollaborators collaborators(Injector& in) {
    FacebookServiceCollaborators c;
    c.sdk = in.get<IFacebookSdk>();
    c.player = in.get<PlayerModel>();
    c.storage = in.get<IEncryptedStorage>();
    // Asking for this makes the deep-link service if nothing has used it yet, so its own
    // collaborators must be bound by then too.
    c.deepLinks = in.get<IDeepLinkService>();
    c.stats = in.get<IStatsController>();
    c.messageBox = in.get<DisplayMessageBoxSignal>();
    // Signals of one type are told apart by name alone. bindViralServices asks for five of these
    // names as well, so a changed spelling has to be changed in both places.
    c.appRequestsLoaded = in.get<FacebookServiceSignal>("fb_app_requests_loaded");
    c.feedPosted = in.get<FacebookServiceSignal>("fb_feed_posted");
    c.feedCanceled = in.get<FacebookServiceSignal>("fb_feed_canceled");
    c.requestSent = in.get<FacebookServiceSignal>("fb_request_sent");
    c.requestCanceled = in.get<FacebookServiceSignal>("fb_request_canceled");
    c.purchaseCompleted = in.get<FacebookServicePurchaseSignal>("fb_purchase_completed");
    c.purchaseCanceled = in.get<FacebookServicePurchaseSignal>("fb_purchase_canceled");
    c.appPermissionError = in.get<BaseSignal>("FacebookAppPermissionErrorSignal");
    c.publishPermissionsLogin = in.get<FacebookLoginWithPublishPermissionsSignal>();
    c.readPermissionsLogin = in.get<FacebookLoginWithReadPermissionsSignal>();
    // The three texts are read once, when the service is made; mapping a new value to one of these
    // names later does not change what was gathered here.
    c.appId = text(in, "appId");
    c.serverUrl = text(in, "serverUrl");
    c.supportUrl = text(in, "supportUrl");
    return c;
}

// Gives none when the container is gone or the name is unmapped, and an empty string when the name
// is mapped to null. The locked pointer keeps the container alive for the length of the read.
std::optional<std::string> namedText(const std::weak_ptr<Injector>& weak, const std::string& name) {
    auto in = weak.lock();
    if (!in || !in->hasValue(name)) return std::nullopt;
    return text(*in, name.c_str());
}

std::shared_ptr<IAdService> makeAdService(Injector& in) {
    IronSourceAdCollaborators c;
    // The SDK is looked up first, so a run without it returns the null service before the stats
    // controller and the app signals are asked for, and does not need them bound.
    c.sdk = in.hasMapping<IRewardedVideoAds>() ? in.get<IRewardedVideoAds>() : nullptr;
    if (!c.sdk) return std::make_shared<NullAdService>();
    c.stats = in.get<IStatsController>();
    c.foregrounded = in.get<BaseSignal>("AppForegroundedSignal");
    c.backgrounded = in.get<BaseSignal>("AppBackgroundedSignal");
    // The key is read when the service calls this, so it may be mapped after the service is made.
    // The capture is weak because the container holds the service: a strong one would close a
    // cycle that keeps both alive.
    c.readAppKey = [weak = in.weak_from_this()] { return namedText(weak, "ironSourceAppKey"); };
    return std::make_shared<IronSourceAdService>(std::move(c));
}

std::shared_ptr<IAdjustService> makeAdjustService(Injector& in) {
    AdjustCollaborators c;
    c.sdk = in.hasMapping<IInstallAttribution>() ? in.get<IInstallAttribution>() : nullptr;
    if (!c.sdk) return std::make_shared<NullAdjustService>();
    // Looked up at each call, so an account service bound after this one is still found. The
    // result is null while there is no mapping and after the container is gone, and the caller has
    // to expect that.
    c.account = [weak = in.weak_from_this()]() -> std::shared_ptr<IVTGService> {
        auto injector = weak.lock();
        return injector && injector->hasMapping<IVTGService>() ? injector->get<IVTGService>() : nullptr;
    };
    // Unlike the account service, the scheduler is fetched at once and unchecked, so
    // ProcessManager must be mapped whenever the SDK is.
    c.scheduler = in.get<ProcessManager>();
    std::weak_ptr<Injector> weak = in.weak_from_this();
    c.readValue = [weak](const std::string& name) { return namedText(weak, name); };
    c.writeValue = [weak](const std::string& name, const std::string& value) {
        if (auto injector = weak.lock()) injector->mapValue(name, Value(value));
    };
    return std::make_shared<AdjustService>(std::move(c));
}

// Gives the mapped instance, or null where a plain get would ask for something that may not be
// bound. With a name only the mapping of that name counts: an unnamed T does not stand in for it.
template <typename T>
std::shared_ptr<T> optional(Injector& in, const char* name = nullptr) {
    if (name) return in.hasMapping<T>(name) ? in.get<T>(name) : nullptr;
    return in.hasMapping<T>() ? in.get<T>() : nullptr;
}

// There is no null rating service to fall back on, so the mobile one is made in every run, and
// each collaborator taken from the container may be null.
std::shared_ptr<IAppRatingService> makeRatingService(Injector& in) {
    AppRatingCollaborators c;
    c.specs = optional<IGameSpecs>(in);
    c.player = optional<PlayerModel>(in);
    c.storage = optional<IEncryptedStorage>(in);
    c.players = optional<IPlayerService>(in);
    c.popups = optional<PopupQueue>(in);
    c.rateApp = optional<PopupSignal>(in, "RateAppSignal");
    std::weak_ptr<Injector> weak = in.weak_from_this();
    // The seat changes while the service lives: asked at each moment.
    c.inTournament = [weak] {
        auto injector = weak.lock();
        // A container that is gone, a missing mapping and a null bank all end as "not in a
        // tournament".
        auto bank = injector && injector->hasMapping<SlotsBankModel>() ? injector->get<SlotsBankModel>() : nullptr;
        return bank && bank->isInTournament();
    };
    std::shared_ptr<IClock> clock = optional<IClock>(in);
    // Without a clock the time reads as 0 at each call instead of failing. The clock is captured
    // strongly, so it lives at least as long as this function.
    c.nowMs = [clock] { return clock ? clock->wallClockMs() : int64_t(0); };
    // The device's own zone: a remind-later waits until the same time of day on the player's
    // calendar.
    auto calendar = std::make_shared<LocalCalendar>();
    c.daysLater = [calendar](int64_t wallMs, int32_t days) { return calendar->sameTimeDaysLater(wallMs, days); };
    return std::make_shared<MobileAppRatingService>(std::move(c));
}

}  // namespace

void registerSocialViews(DisplayFactories& views) {
    views.add(IRON_SOURCE_AD_VIEW_CLASS, [](Injector&, const Value& arguments) -> std::shared_ptr<DisplayObject> {
        const auto args = arguments.asObject();
        // Arguments that are not an object fall back to a default Value, so the one test below
        // covers them as well as an object without a placement.
        const Value placement = args ? args->get("placement") : Value();
        if (placement.isNullish()) return nullptr;
        return std::make_shared<IronSourceAdView>(Coercion::toText(placement));
    });
}

// Only adds the four binders; each body runs when the context reaches its step. The order of the
// calls is not the order of the steps: "mobileStartup1" is added last but comes before the last
// common step, "startup12".
void addSocialStartupBindings(SceneGameContext& context) {
    context.addStepBinder("startup0", [](SceneGameContext& c) {
        // The social request and feed specs are made by the names the static data gives them.
        registerSocialClasses(ClassRegistry::shared());
        // The game screens' HUD bars make the rating pop-up by name (in place of their stand-in).
        c.injector()->get<DisplayFactories>()->add(RateAppView::CLASS_NAME, [](Injector&, const Value&) {
            return std::make_shared<RateAppView>();
        });
        // The host screens of the ad panel come from libraries of either side of this one.
        registerSocialViews(*c.injector()->get<DisplayFactories>());
    });
    context.addStepBinder("startup12", [](SceneGameContext& c) {
        // The ad panel's class was registered by name in "startup0"; this pairs it with the
        // mediator that drives it.
        c.mediatorMap().map<IronSourceAdView, IronSourceAdMediator>();
    });
    // After the server's wiring, whose do-nothing selector this replaces.
    context.addStepBinder(MobileSceneGameContext::CASINO_WIRING, [](SceneGameContext& c) {
        // This maps the viral services without making them. Their factories ask for
        // IFacebookService, bound in "mobileStartup1", so nothing may use IViralService before
        // that binding exists.
        bindViralServices(*c.injector());
        c.mediatorMap().map<RateAppView, RateAppMediator>();
    });
    context.addStepBinder("mobileStartup1", [](SceneGameContext& c) {
        Injector& in = *c.injector();
        // Single instances matter here: the Facebook service fetches both signals in
        // collaborators, and a sender given a different instance would not reach it.
        in.mapSingleton<FacebookLoginWithPublishPermissionsSignal>();
        in.mapSingleton<FacebookLoginWithReadPermissionsSignal>();
        // The permission checks and the request kinds, for the features that publish.
        in.mapSingleton<ViralUtil>();
        in.mapSingleton<OpenGraphUtil>();
        // The factory needs IDeepLinkService, which is bound only at the end of this step. That
        // works because the factory runs on first use, so nothing in this step may ask for
        // IFacebookService.
        in.mapSingletonFactory<IFacebookService>([](Injector& injector) -> std::shared_ptr<IFacebookService> {
            return std::make_shared<MobileFacebookService>(makeServiceDependencies(injector), collaborators(injector));
        });
        // Over the entry's bindings, and before the common step that starts them: the ad and
        // attribution services over the run's native SDKs; a run without them gets the nulls.
        in.mapSingletonFactory<IAdService>(makeAdService);
        in.mapSingletonFactory<IAdjustService>(makeAdjustService);
        in.mapSingletonFactory<IAppRatingService>(makeRatingService);
        // Before the common step whose hooks make and start them.
        bindDeviceLinkServices(in);
    });
}

}  // namespace lumi
