/*
 * Forwards viral-service calls to one of two held services, chosen by a text label. setService
 * turns the login network into that label, and current() turns the label into a service anew for
 * each forwarded call, so a switch takes effect with the very next call. Calls that belong
 * together, such as reading the actions left and then sending, therefore need the same selection
 * throughout. The request check interval is the one figure also kept here.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/service/IViralService.h"

namespace lumi {

// The viral service that follows the login network: the social service while the player came
// through "facebook", the guest service for any other network (none included). Every call goes
// to the implementation current at that moment; a request one of them queued stays there.
// Until an implementation is given, its calls do nothing.
class ViralServiceSelector : public IViralService {
public:
    static constexpr const char* FACEBOOK = "facebook";
    // A label for any network but FACEBOOK, not a null pointer. current() compares with FACEBOOK
    // alone, so this text only has to differ from it.
    static constexpr const char* NONE = "null";

    ViralServiceSelector() = default;
    ViralServiceSelector(std::shared_ptr<IViralService> facebook, std::shared_ptr<IViralService> guest)
        : facebook_(std::move(facebook)), guest_(std::move(guest)) {}

    // Replacing a service leaves the selection as it is and gives up this object's share of the
    // old one, so a reference taken earlier from current() may dangle. Null is accepted and brings
    // back the do-nothing fallback.
    void setFacebookService(std::shared_ptr<IViralService> service) { facebook_ = std::move(service); }
    void setGuestService(std::shared_ptr<IViralService> service) { guest_ = std::move(service); }
    // Selects by the login network.
    void setService(const std::optional<std::string>& network) {
        // The test for a value comes first because reading an empty optional is undefined. The
        // match is exact and case-sensitive: "facebook" gives FACEBOOK, while "Facebook", "" and
        // no value give NONE. Neither service is told of the switch.
        selected_ = network && *network == FACEBOOK ? FACEBOOK : NONE;
    }
    // FACEBOOK or NONE.
    const std::string& selected() const { return selected_; }
    // The implementation calls go to now.
    IViralService& current() const;

    // The last figure written; the current implementation is given it too.
    int32_t checkAppRequestIntervalSeconds() const { return checkAppRequestIntervalSeconds_; }
    void setCheckAppRequestIntervalSeconds(int32_t seconds) override {
        // Stored before forwarding, so the getter returns the last figure whichever service is
        // selected, and even while none is set.
        checkAppRequestIntervalSeconds_ = seconds;
        current().setCheckAppRequestIntervalSeconds(seconds);
    }

    // C++ takes default arguments from the static type, so -1 and nullopt here serve calls made on
    // a ViralServiceSelector; calls through IViralService use the defaults declared there.
    void publishFeed(const std::shared_ptr<ViralFeedSpec>& spec, int32_t appData = -1,
                     const std::optional<std::string>& to = std::nullopt) override {
        current().publishFeed(spec, appData, to);
    }
    void postOpenGraph(const std::string& type, const Value& data, GraphPostCallback callback = {}) override {
        // The callback is this method's own copy, so it can be moved on, but it must not be used
        // after this line.
        current().postOpenGraph(type, data, std::move(callback));
    }
    void sendRequest(const std::shared_ptr<ViralRequestSpec>& spec, const Value& data, const Value& to,
                     const Value& toNames) override {
        current().sendRequest(spec, data, to, toNames);
    }
    void buildRequestData(const std::string& recipientIds, const std::string& requestType, bool isGiftBack,
                          Callback onSuccess = {}, Callback onFailure = {}) override {
        current().buildRequestData(recipientIds, requestType, isGiftBack, std::move(onSuccess), std::move(onFailure));
    }
    void sentRequest(int32_t numSent, const std::string& requestType, Callback onSuccess = {},
                     Callback onFailure = {}) override {
        current().sentRequest(numSent, requestType, std::move(onSuccess), std::move(onFailure));
    }
    // With no service set, the answer comes from IViralService's own body, since the fallback in
    // current() overrides just setViralTrackingRecords and checkViralRequests. The same goes for
    // the four queries below.
    Value requests() const override { return current().requests(); }
    std::optional<Date> nextSendTime() const override { return current().nextSendTime(); }
    std::optional<Date> nextAcceptTime() const override { return current().nextAcceptTime(); }
    int32_t sendRequestActionsLeft() const override { return current().sendRequestActionsLeft(); }
    int32_t acceptRequestActionsLeft() const override { return current().acceptRequestActionsLeft(); }
    void acceptRequest(const std::shared_ptr<PendingReward>& reward, Callback onSuccess = {},
                       Callback onFailure = {}) override {
        current().acceptRequest(reward, std::move(onSuccess), std::move(onFailure));
    }
    void acceptRequests(const Rewards& rewards, Callback onSuccess = {}, Callback onFailure = {}) override {
        current().acceptRequests(rewards, std::move(onSuccess), std::move(onFailure));
    }
    void dismissRequest(const std::string& requestId) override { current().dismissRequest(requestId); }
    void confirmRequestSent(const Value& info) override { current().confirmRequestSent(info); }
    void acceptPendingReward(const std::shared_ptr<PendingReward>& reward, Callback onSuccess = {},
                             Callback onFailure = {}) override {
        current().acceptPendingReward(reward, std::move(onSuccess), std::move(onFailure));
    }
    void acceptPendingRewardClaim(const std::shared_ptr<PendingReward>& reward, const std::string& source) override {
        current().acceptPendingRewardClaim(reward, source);
    }
    void acceptPendingRewards(const Rewards& rewards, Callback onSuccess = {}, Callback onFailure = {}) override {
        current().acceptPendingRewards(rewards, std::move(onSuccess), std::move(onFailure));
    }
    void acceptPendingRewardClaims(const Claims& claims, Callback onSuccess = {}, Callback onFailure = {}) override {
        current().acceptPendingRewardClaims(claims, std::move(onSuccess), std::move(onFailure));
    }
    void rejectPendingReward(const std::shared_ptr<PendingReward>& reward) override {
        current().rejectPendingReward(reward);
    }
    void rejectPendingRewards(const Rewards& rewards) override { current().rejectPendingRewards(rewards); }
    void getViralTrackingRecords(Callback onSuccess = {}, Callback onFailure = {}) override {
        current().getViralTrackingRecords(std::move(onSuccess), std::move(onFailure));
    }
    void getViralRequests(Callback onSuccess = {}, Callback onFailure = {}) override {
        current().getViralRequests(std::move(onSuccess), std::move(onFailure));
    }
    void processViralRequests(const Rewards& rewards) override { current().processViralRequests(rewards); }
    // The callback goes to the service current now, while a removal goes to the one current at
    // that later time, so setting and removing belong under the same selection.
    void setViralPendingRewardsCallback(Callback callback) override {
        current().setViralPendingRewardsCallback(std::move(callback));
    }
    void removeViralPendingRewardsCallback() override { current().removeViralPendingRewardsCallback(); }
    void setViralPendingRewards() override { current().setViralPendingRewards(); }
    void setViralTrackingRecords() override { current().setViralTrackingRecords(); }
    void checkViralRequests(const Value& player) override { current().checkViralRequests(player); }

private:
    std::shared_ptr<IViralService> facebook_;
    std::shared_ptr<IViralService> guest_;
    // Starts on the guest side, so guest_ is used until setService selects otherwise.
    std::string selected_ = NONE;
    int32_t checkAppRequestIntervalSeconds_ = 0;
};

}  // namespace lumi
