#pragma once

#include <functional>
#include <memory>
#include <string>

namespace lumi {

class BaseSignal;
class IFacebookService;
class IGameSpecs;

// What the viral services are built with beyond a game-server service's own collaborators.
// Any may be missing; what it would do is then left out.
struct ViralServiceCollaborators {
    // PendingRewardResultSignal: one claim result each.
    std::shared_ptr<BaseSignal> pendingRewardResult;
    // "PlayerDataCommandSignal": refreshes the whole player data.
    std::shared_ptr<BaseSignal> playerDataCommand;
    // "viral_request_result" (one RequestSentInfo) and "viral_requests_loaded".
    std::shared_ptr<BaseSignal> requestResult;
    std::shared_ptr<BaseSignal> requestsLoaded;

    // The social service only: the social network and its named signals "fb_feed_posted",
    // "fb_feed_canceled", "fb_request_sent", "fb_request_canceled", "fb_app_requests_loaded".
    std::shared_ptr<IFacebookService> facebook;
    std::shared_ptr<BaseSignal> feedPosted;
    std::shared_ptr<BaseSignal> feedCanceled;
    std::shared_ptr<BaseSignal> requestSent;
    std::shared_ptr<BaseSignal> requestCanceled;
    std::shared_ptr<BaseSignal> appRequestsLoaded;
    // The named value "appNameSpace": the application's name space of graph posts.
    std::string appNameSpace;
    // The spec store the app requests' specs and the gift limits come from; without it the app
    // requests are not read.
    std::shared_ptr<IGameSpecs> specs;
    // Device time to server time, in milliseconds; without it the two are taken as equal.
    std::function<double(double clientMs)> clientToServerTime;
};

}  // namespace lumi
