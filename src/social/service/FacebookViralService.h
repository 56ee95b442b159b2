#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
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
class ViralRequestData;
class ViralRequestSpec;
class ViralRequestTrackingRecord;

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
//
// It also keeps the player's app requests (read at its creation and after every load of the
// social network, cleaned of expired and unreadable ones), adds the gifts the server made of
// them to the inbox, and works out the gift limits from the player's tracking records.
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
    static constexpr const char* REQUESTS_CLICKED = "common/requestsClicked";

    // The wait while the spec store is not ready, in milliseconds of the platform timers.
    static constexpr int64_t SPECS_RETRY_MS = 2500;
    // The first start of the app-request poll, in seconds of the frame clock.
    static constexpr double FIRST_POLL_START_SECONDS = 10000;
    static constexpr const char* INVITE = "invite";
    // The request spec whose limits count gift sends and accepts.
    static constexpr int32_t LIMITS_SPEC_ID = 2;
    static constexpr const char* VIRAL_PENDING_REWARD = "com.vantrelgames.social.ViralRequestPendingReward";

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
    // n >= 0: the app requests are loaded every n seconds; below 0 the poll stops. The first
    // setting starts the poll FIRST_POLL_START_SECONDS later; a later one starts it at once.
    void setCheckAppRequestIntervalSeconds(int32_t seconds) override;
    void getViralTrackingRecords(Callback onSuccess = {}, Callback onFailure = {}) override;
    void getViralRequests(Callback onSuccess = {}, Callback onFailure = {}) override;

    // The app-request list as host values of ViralRequestData; null before the first reading.
    Value requests() const override;
    const std::optional<std::vector<std::shared_ptr<ViralRequestData>>>& requestList() const { return requests_; }
    void dismissRequest(const std::string& requestId) override;
    // Reads the social network's app requests again.
    void readAppRequests();

    void checkViralRequests(const Value& playerData) override;
    void setViralPendingRewardsCallback(Callback callback) override { pendingRewardsHook_ = std::move(callback); }
    void removeViralPendingRewardsCallback() override { pendingRewardsHook_ = {}; }
    void setViralPendingRewards() override;

    // The accept figures, then the send figures.
    void setViralTrackingRecords() override;
    void setAcceptRequestsData();
    void setSendRequestsData();
    std::optional<Date> nextSendTime() const override { return nextSendTime_; }
    std::optional<Date> nextAcceptTime() const override { return nextAcceptTime_; }
    int32_t sendRequestActionsLeft() const override { return sendRequestActionsLeft_; }
    int32_t acceptRequestActionsLeft() const override { return acceptRequestActionsLeft_; }

    int32_t checkAppRequestIntervalSeconds() const { return checkAppRequestIntervalSeconds_; }
    // The poll: its period, and whether its timer runs.
    std::optional<int64_t> pollPeriodMs() const { return pollPeriodMs_; }
    bool pollRunning() const;

    // Shared by the whole process: the viral id the player arrived with and the request ids
    // the player clicked (the app-to-user clicks and the senders of the report).
    static std::optional<std::string>& viralId();
    static std::vector<std::string>& requestIds();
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
    void readAcceptRequestAnswer(const Value& raw);
    void readTrackingRecordsAnswer(const Value& answer);

    void readAppRequest(const Value& raw, double serverNow, std::vector<std::string>& senders, int32_t& a2uCount);
    void deleteRequest(const std::string& requestId);
    void startPoll();
    void pollTick();
    // The limits' spec; none (and a client error) without it.
    std::shared_ptr<ViralRequestSpec> limitsSpec();
    struct Figures {
        int32_t actionsLeft = 0;
        std::optional<Date> next;
    };
    Figures countRecords(std::vector<std::shared_ptr<ViralRequestTrackingRecord>>& records, int32_t limit,
                         int32_t windowMinutes, const ViralRequestSpec& spec);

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

    std::optional<std::vector<std::shared_ptr<ViralRequestData>>> requests_;
    uint64_t specsRetry_ = 0;
    std::optional<int64_t> pollPeriodMs_;
    uint64_t pollTimer_ = 0;
    bool clicksReported_ = false;
    Callback pendingRewardsHook_;
    int32_t sendRequestActionsLeft_ = 0;
    int32_t acceptRequestActionsLeft_ = 0;
    std::optional<Date> nextSendTime_;
    std::optional<Date> nextAcceptTime_;
    std::vector<Connection> connections_;
    std::shared_ptr<char> life_ = std::make_shared<char>();
};

}  // namespace lumi
