#pragma once

#include <memory>
#include <string>

namespace lumi {

class BaseSignal;
class DisplayMessageBoxSignal;
class IDeepLinkService;
class IEncryptedStorage;
class IFacebookSdk;
class IStatsController;
class PlayerModel;

// What the social network service is built with beyond a service's own collaborators. Any of
// them may be missing; what it would do is then left out (without an SDK every login fails).
struct FacebookServiceCollaborators {
    std::shared_ptr<IFacebookSdk> sdk;
    std::shared_ptr<PlayerModel> player;
    // Keeps the access token across runs.
    std::shared_ptr<IEncryptedStorage> storage;
    // Takes the deferred app link read at start.
    std::shared_ptr<IDeepLinkService> deepLinks;
    std::shared_ptr<IStatsController> stats;
    std::shared_ptr<DisplayMessageBoxSignal> messageBox;

    // The named signals: "fb_app_requests_loaded", "fb_feed_posted", "fb_feed_canceled",
    // "fb_request_sent", "fb_request_canceled", "fb_purchase_completed", "fb_purchase_canceled"
    // and "FacebookAppPermissionErrorSignal".
    std::shared_ptr<BaseSignal> appRequestsLoaded;
    std::shared_ptr<BaseSignal> feedPosted;
    std::shared_ptr<BaseSignal> feedCanceled;
    std::shared_ptr<BaseSignal> requestSent;
    std::shared_ptr<BaseSignal> requestCanceled;
    std::shared_ptr<BaseSignal> purchaseCompleted;
    std::shared_ptr<BaseSignal> purchaseCanceled;
    std::shared_ptr<BaseSignal> appPermissionError;
    // The outcomes of the permission logins, one boolean each.
    std::shared_ptr<BaseSignal> publishPermissionsLogin;
    std::shared_ptr<BaseSignal> readPermissionsLogin;

    // Named values: the network's application id, the game server's address and the page
    // the player is sent to when a purchase could not be fulfilled.
    std::string appId;
    std::string serverUrl;
    std::string supportUrl;
};

}  // namespace lumi
