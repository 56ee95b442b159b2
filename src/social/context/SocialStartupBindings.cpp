#include "social/context/SocialStartupBindings.h"

#include "core/context/MobileSceneGameContext.h"
#include "core/context/SceneGameContext.h"
#include "core/controller/IStatsController.h"
#include "core/record/ClassRegistry.h"
#include "core/record/Coercion.h"
#include "core/service/IDeepLinkService.h"
#include "core/signals/DisplayMessageBoxSignal.h"
#include "core/signals/FacebookServicePurchaseSignal.h"
#include "core/signals/FacebookServiceSignal.h"
#include "platform/inject/Injector.h"
#include "platform/native/facebook/IFacebookSdk.h"
#include "server/context/ServiceDependenciesFactory.h"
#include "server/model/PlayerModel.h"
#include "server/service/IEncryptedStorage.h"
#include "social/context/ViralServiceBindings.h"
#include "social/service/MobileFacebookService.h"
#include "social/signals/FacebookLoginWithPublishPermissionsSignal.h"
#include "social/signals/FacebookLoginWithReadPermissionsSignal.h"
#include "social/util/OpenGraphUtil.h"
#include "social/util/SocialClasses.h"
#include "social/util/ViralUtil.h"

namespace lumi {
namespace {

std::string text(Injector& in, const char* name) {
    const Value v = in.value(name);
    return v.isNullish() ? std::string() : Coercion::toText(v);
}

FacebookServiceCollaborators collaborators(Injector& in) {
    FacebookServiceCollaborators c;
    c.sdk = in.get<IFacebookSdk>();
    c.player = in.get<PlayerModel>();
    c.storage = in.get<IEncryptedStorage>();
    c.deepLinks = in.get<IDeepLinkService>();
    c.stats = in.get<IStatsController>();
    c.messageBox = in.get<DisplayMessageBoxSignal>();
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
    c.appId = text(in, "appId");
    c.serverUrl = text(in, "serverUrl");
    c.supportUrl = text(in, "supportUrl");
    return c;
}

}  // namespace

void addSocialStartupBindings(SceneGameContext& context) {
    context.addStepBinder("startup0", [](SceneGameContext&) {
        // The social request and feed specs are made by the names the static data gives them.
        registerSocialClasses(ClassRegistry::shared());
    });
    // After the server's wiring, whose do-nothing selector this replaces.
    context.addStepBinder(MobileSceneGameContext::CASINO_WIRING,
                          [](SceneGameContext& c) { bindViralServices(*c.injector()); });
    context.addStepBinder("mobileStartup1", [](SceneGameContext& c) {
        Injector& in = *c.injector();
        in.mapSingleton<FacebookLoginWithPublishPermissionsSignal>();
        in.mapSingleton<FacebookLoginWithReadPermissionsSignal>();
        // The permission checks and the request kinds, for the features that publish.
        in.mapSingleton<ViralUtil>();
        in.mapSingleton<OpenGraphUtil>();
        in.mapSingletonFactory<IFacebookService>([](Injector& injector) -> std::shared_ptr<IFacebookService> {
            return std::make_shared<MobileFacebookService>(makeServiceDependencies(injector), collaborators(injector));
        });
    });
}

}  // namespace lumi
