#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/event/Connection.h"
#include "server/serialization/Serialization.h"
#include "server/service/BasePlayerService.h"
#include "social/service/PendingRequest.h"
#include "social/service/RewardClaimingViralService.h"
#include "social/service/ViralServiceCollaborators.h"

namespace lumi {

class TimedCall;

// The viral service of a player who came through the social network: reward claims and
// rejections, and the game server's side of game requests, feed posts and graph posts.
//
// Its requests go out one at a time. Claims ("common/acceptReward", "common/acceptRequest")
// that meet a busy service go to the front of its queue, everything else to the back. The
// queue moves on 5 frames after an answer has been handled, except after "common/buildRequest"
// and "common/buildFeed", whose dialogs move it on: at once when a game request was sent, 5
// frames after a dialog was cancelled, or 5 frames after the share-dialog guard gave up
// waiting (30 seconds). A queue left waiting by a final failure or a halt is sent on when the
// services are started again.
//
// It hears the social network's signals from its creation on, whether current or not.
class FacebookViralService : public BasePlayerService, public RewardClaimingViralService {
public:
    static constexpr const char* NAME = "FacebookViralService";
    static constexpr const char* GUARD_NAME = "FacebookViralService.checkFailedFacebookTimeout";
    static constexpr double GUARD_PERIOD_SECONDS = 30;
    static constexpr int ADVANCE_DELAY_FRAMES = 5;
    static constexpr const char* PARTIAL_SENDLIST = "Partial sendlist";

    static constexpr const char* BUILD_REQUEST = "common/buildRequest";
    static constexpr const char* SENT_REQUEST = "common/sentRequest";
    static constexpr const char* REQUEST_SENT = "common/requestSent";
    static constexpr const char* BUILD_FEED = "common/buildFeed";
    static constexpr const char* FEED_SENT = "common/feedSent";
    static constexpr const char* OG_SENT = "common/ogSent";
    static constexpr const char* OG_REWARD_CLAIM = "common/ogRewardClaim";
    static constexpr const char* GET_VIRAL_REQUESTS = "common/getViralRequests";
    static constexpr const char* GET_VIRAL_TRACKING_RECORDS = "common/getViralTrackingRecords";

    FacebookViralService(ServiceDependencies dependencies, std::shared_ptr<PlayerModel> player,
                         ViralServiceCollaborators collaborators);
    ~FacebookViralService() override;

    void publishFeed(const std::shared_ptr<ViralFeedSpec>& feedSpec, int32_t appData = -1,
                     const std::optional<std::string>& to = std::nullopt) override;
    void postOpenGraph(const std::string& type, const Value& data, GraphPostCallback callback = {}) override;
    void sendRequest(const std::shared_ptr<ViralRequestSpec>& requestSpec, const Value& data, const Value& to,
                     const Value& toNames) override;
    void buildRequestData(const std::string& recipientIds, const std::string& requestType, bool isGiftBack,
                          Callback onSuccess = {}, Callback onFailure = {}) override;
    void sentRequest(int32_t numSent, const std::string& requestType, Callback onSuccess = {},
                     Callback onFailure = {}) override;
    void acceptRequest(const std::shared_ptr<PendingReward>& reward, Callback onSuccess = {},
                       Callback onFailure = {}) override;
    void acceptRequests(const Rewards& rewards, Callback onSuccess = {}, Callback onFailure = {}) override;
    void confirmRequestSent(const Value& info) override;
    void setCheckAppRequestIntervalSeconds(int32_t seconds) override { checkAppRequestIntervalSeconds_ = seconds; }
    void getViralTrackingRecords(Callback onSuccess = {}, Callback onFailure = {}) override;
    void getViralRequests(Callback onSuccess = {}, Callback onFailure = {}) override;
    // The app requests, their poll and the gift limits are kept by the request payload reader,
    // which is not part of this service yet: until then these hold nothing and do nothing.
    void setViralTrackingRecords() override {}
    void checkViralRequests(const Value&) override {}

    int32_t checkAppRequestIntervalSeconds() const { return checkAppRequestIntervalSeconds_; }
    const std::deque<PendingRequest>& pendingRequests() const { return queue_; }
    // The share-dialog guard is running.
    bool guardRunning() const;

protected:
    void handleLoadComplete(const Value& decoded) override;
    bool hasStandardResponse() const override;
    void onServicesStarted() override { advance(); }
    void enqueue(PendingRequest request) override;
    Serialization& claimMapper() override { return mapper_; }

private:
    void listen();
    void advance();
    void advanceLater();
    void send(PendingRequest request);
    void dispatchNamed(const std::shared_ptr<BaseSignal>& signal, const Value& value = {});

    void handleByPath(const std::string& path, const Value& answer);
    void readClaimAnswer(const std::string& path, const Value& raw);
    void readBuildRequestAnswer(const Value& answer);
    void readBuildFeedAnswer(const Value& answer);
    void readOgRewardClaimAnswer(const Value& answer);

    void startGuard();
    void cancelGuard();
    void guardFired();

    void onFeedPosted(const Value& specId);
    void onRequestSent(const Value& payload);
    void onGraphPosted(const Value& answer);

    ViralServiceCollaborators collaborators_;
    Serialization mapper_{false, true};
    Serialization plainCopy_{true, false};
    std::deque<PendingRequest> queue_;
    // The form fields of the request in flight.
    Value inFlightData_;
    GraphPostCallback graphPostCallback_;
    std::weak_ptr<TimedCall> guard_;
    int32_t checkAppRequestIntervalSeconds_ = 0;
    std::vector<Connection> connections_;
    std::shared_ptr<char> life_ = std::make_shared<char>();
};

}  // namespace lumi
