#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/value/Value.h"

namespace lumi {

class PendingReward;
class PendingRewardClaim;
class ViralFeedSpec;
class ViralRequestSpec;

// The one channel through which the player's pending rewards are claimed and rejected on the
// game server, and the game server's side of the social features (game requests, feed posts,
// app requests and gift limits). Callbacks are optional; one that runs, runs once, on a later
// frame, except a failure caused by a halted service, which runs at once. The defaults are
// those of a player without a social network: nothing is sent and no callback runs.
class IViralService {
public:
    // A success or failure function, with what the service hands on.
    using Callback = std::function<void(const std::vector<Value>& args)>;
    // The outcome of a graph post: the network's success and failure objects (either null).
    using GraphPostCallback = std::function<void(const Value& success, const Value& failure)>;
    using Rewards = std::vector<std::shared_ptr<PendingReward>>;
    using Claims = std::vector<std::shared_ptr<PendingRewardClaim>>;

    virtual ~IViralService() = default;

    virtual void publishFeed(const std::shared_ptr<ViralFeedSpec>& /*feedSpec*/, int32_t /*appData*/ = -1,
                             const std::optional<std::string>& /*to*/ = std::nullopt) {}
    virtual void postOpenGraph(const std::string& /*type*/, const Value& /*data*/, GraphPostCallback /*callback*/ = {}) {}
    // `to` and `toNames`: one id (or name), or a list of them.
    virtual void sendRequest(const std::shared_ptr<ViralRequestSpec>& /*requestSpec*/, const Value& /*data*/,
                             const Value& /*to*/, const Value& /*toNames*/) {}
    virtual void buildRequestData(const std::string& /*recipientIds*/, const std::string& /*requestType*/,
                                  bool /*isGiftBack*/, Callback /*onSuccess*/ = {}, Callback /*onFailure*/ = {}) {}
    virtual void sentRequest(int32_t /*numSent*/, const std::string& /*requestType*/, Callback /*onSuccess*/ = {},
                             Callback /*onFailure*/ = {}) {}
    // The player's app requests; null without any.
    virtual Value requests() const { return Value::null(); }
    virtual std::optional<Date> nextSendTime() const { return std::nullopt; }
    virtual std::optional<Date> nextAcceptTime() const { return std::nullopt; }
    // -1 when the limit is not kept.
    virtual int32_t sendRequestActionsLeft() const { return -1; }
    virtual int32_t acceptRequestActionsLeft() const { return -1; }
    virtual void acceptRequest(const std::shared_ptr<PendingReward>& /*reward*/, Callback /*onSuccess*/ = {},
                               Callback /*onFailure*/ = {}) {}
    virtual void acceptRequests(const Rewards& /*rewards*/, Callback /*onSuccess*/ = {}, Callback /*onFailure*/ = {}) {}
    virtual void dismissRequest(const std::string& /*requestId*/) {}
    // Takes note of a game request the network's dialog sent: a RequestSentInfo record, or a
    // plain object with its fields.
    virtual void confirmRequestSent(const Value& /*info*/) {}
    // How often the app requests are read again.
    virtual void setCheckAppRequestIntervalSeconds(int32_t /*seconds*/) {}

    // Claims: one "common/acceptReward" per call. Success receives the parsed answer; failure
    // receives null when the answer cannot be read, and nothing when the request finally fails
    // or is refused. A granted claim refreshes the player data; the caller removes the reward
    // from the inbox.
    virtual void acceptPendingReward(const std::shared_ptr<PendingReward>& /*reward*/, Callback /*onSuccess*/ = {},
                                     Callback /*onFailure*/ = {}) {}
    virtual void acceptPendingRewardClaim(const std::shared_ptr<PendingReward>& /*reward*/,
                                          const std::string& /*source*/) {}
    virtual void acceptPendingRewards(const Rewards& /*rewards*/, Callback /*onSuccess*/ = {}, Callback /*onFailure*/ = {}) {}
    virtual void acceptPendingRewardClaims(const Claims& /*claims*/, Callback /*onSuccess*/ = {},
                                           Callback /*onFailure*/ = {}) {}
    virtual void rejectPendingReward(const std::shared_ptr<PendingReward>& /*reward*/) {}
    virtual void rejectPendingRewards(const Rewards& /*rewards*/) {}

    virtual void getViralTrackingRecords(Callback /*onSuccess*/ = {}, Callback /*onFailure*/ = {}) {}
    virtual void getViralRequests(Callback /*onSuccess*/ = {}, Callback /*onFailure*/ = {}) {}
    virtual void processViralRequests(const Rewards& /*rewards*/) {}
    virtual void setViralPendingRewardsCallback(Callback /*callback*/) {}
    virtual void removeViralPendingRewardsCallback() {}
    virtual void setViralPendingRewards() {}
    // Recomputes the request tracking from the player model.
    virtual void setViralTrackingRecords() = 0;
    // Looks through the server's player object for social-request rewards not seen yet.
    virtual void checkViralRequests(const Value& player) = 0;
};

}  // namespace lumi
