/*
 * Puts the social and the guest viral service over a transport whose requests the test can
 * inspect, beside a fake social network that records calls. The constructor creates the signals
 * and their listeners, collaborators() passes them on, and makeSocial() and makeGuest() build a
 * service from the result. Signals are logged in bed.events while calls to the social network go
 * to facebook->calls, so the order between the two logs is not kept. Graph answers come only when
 * the test invokes the stored callback.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/dataModel/RequestSentInfo.h"
#include "core/service/IFacebookService.h"
#include "core/signals/BaseSignal.h"
#include "server/dataModel/spec/IGameSpecs.h"
#include "platform/json/JsonReader.h"
#include "platform/json/JsonWriter.h"
#include "server/dataModel/AcceptPendingRewardResult.h"
#include "server/dataModel/GrantableGeneric.h"
#include "server/dataModel/RateAppPendingAward.h"
#include "server/dataModel/TournamentPendingReward.h"
#include "social/service/FacebookViralService.h"
#include "social/service/NullViralService.h"
#include "src/server/support/SentForm.h"
#include "src/server/support/ServiceTestBed.h"

namespace lumi::testing {

// The social network as the viral service uses it: graph posts, share dialogs, app-request
// loads and deletions written down, a graph post answered by the test, the app requests held
// set by the test.
class RecordingFacebook : public IFacebookService {
public:
    // Neither init nor login keeps its callbacks, so code that waits for one of them gets no
    // answer from this fake.
    void init(Callback, Callback) override {}
    void login(Callback, Callback) override {}
    std::optional<FacebookUser> user() const override { return std::nullopt; }
    std::optional<std::string> accessToken() const override { return std::nullopt; }
    void api(const std::string& method, GraphCallback callback, Value params, const std::string& requestMethod) override {
        // Undefined parameters are written as null, so the line keeps its third part: a GET of
        // "/me" without parameters gives "GET /me null".
        calls.push_back(requestMethod + " " + method + " " + json::write(params.isUndefined() ? Value::null() : params));
        // Only the latest callback is held. A second request replaces it, so a test that wants to
        // answer the first must do so before the next one is made.
        pending = std::move(callback);
    }
    void publishFeed(const Value& feedData) override { calls.push_back("publishFeed " + json::write(feedData)); }
    // Records the call and raises no signal; a test that wants the load to finish sets appRequests
    // and dispatches "fb_app_requests_loaded" itself.
    void loadAppRequests() override { calls.push_back("loadAppRequests"); }
    Value pendingRequests() const override { return appRequests; }
    void deleteRequest(const std::string& requestId) override { calls.push_back("deleteRequest " + requestId); }

    std::vector<std::string> calls;
    GraphCallback pending;
    Value appRequests = Value::null();
};

// Both viral services over a scripted transport, with their named signals. Every signal they
// raise is written into bed.events as "<name> <payload as JSON>", in one order with the
// callbacks of the bed.
class ViralServiceBed {
public:
    // The listeners added here hold this object's address, so the bed must stay where it was built
    // for as long as its signals can be dispatched.
    explicit ViralServiceBed(std::unique_ptr<IHttpTransport> realTransport = nullptr) : bed(std::move(realTransport)) {
        for (const char* name : {"PendingRewardResultSignal", "PlayerDataCommandSignal", "viral_request_result",
                                 "viral_requests_loaded", "fb_feed_posted", "fb_feed_canceled", "fb_request_sent",
                                 "fb_request_canceled", "fb_app_requests_loaded"}) {
            auto signal = std::make_shared<BaseSignal>(name);
            signal->add([this, name = std::string(name)](const ValueList& values) {
                // A dispatch without values writes the bare name, with no space after it;
                // otherwise only the first value is described.
                bed.events.push_back(name + (values.empty() ? std::string() : " " + describe(values[0])));
            });
            signals[name] = signal;
        }
    }

    // Copies the fields as they are now. specs and clientToServerTime must therefore be set before
    // a service is made; a later change does not reach that service's collaborators.
    ViralServiceCollaborators collaborators() {
        ViralServiceCollaborators c;
        c.pendingRewardResult = signals["PendingRewardResultSignal"];
        c.playerDataCommand = signals["PlayerDataCommandSignal"];
        c.requestResult = signals["viral_request_result"];
        c.requestsLoaded = signals["viral_requests_loaded"];
        c.facebook = facebook;
        c.feedPosted = signals["fb_feed_posted"];
        c.feedCanceled = signals["fb_feed_canceled"];
        c.requestSent = signals["fb_request_sent"];
        c.requestCanceled = signals["fb_request_canceled"];
        c.appRequestsLoaded = signals["fb_app_requests_loaded"];
        c.appNameSpace = "lumivane";
        c.specs = specs;
        c.clientToServerTime = clientToServerTime;
        return c;
    }
    std::shared_ptr<FacebookViralService> makeSocial() {
        return std::make_shared<FacebookViralService>(bed.dependencies(), player, collaborators());
    }
    // The guest service gets the same collaborators as the social one but no player model.
    std::shared_ptr<NullViralService> makeGuest() {
        return std::make_shared<NullViralService>(bed.dependencies(), collaborators());
    }

    // A claim result's mapped record as "<result> <reward class>", a request record by its
    // fields, anything else as JSON.
    static std::string describe(const Value& v) {
        // The host types are tried in turn before the JSON fallback. A missing result or reward is
        // written as "-", so a record with neither gives "- -".
        if (auto result = v.asHost<AcceptPendingRewardResult>()) {
            return result->result.value_or("-") + " " + (result->reward ? result->reward->reflectedClass().shortName() : "-");
        }
        if (auto info = v.asHost<RequestSentInfo>()) {
            std::string ids;
            // The comma goes in front of every id but the first: spec 2 with recipients a and b
            // gives "spec 2 to [a,b]", and no recipients give "[]".
            for (const auto& id : info->recipientIds) ids += (ids.empty() ? "" : ",") + id;
            return "spec " + std::to_string(info->requestSpecId) + " to [" + ids + "]" +
                   (info->facebookError ? " facebookError" : "");
        }
        return json::write(v);
    }

    static std::shared_ptr<RateAppPendingAward> rateApp(double createdMs) {
        auto reward = std::make_shared<RateAppPendingAward>();
        reward->created = Date{createdMs};
        return reward;
    }

    // The path of the i-th request sent, without the server address and query.
    std::string path(std::size_t i) const {
        std::string url = bed.sentUrl(i);
        const std::size_t host = url.find("game.test/");
        if (host != std::string::npos) url = url.substr(host + 10);
        const std::size_t query = url.find('?');
        return query == std::string::npos ? url : url.substr(0, query);
    }
    std::vector<std::string> paths() const {
        std::vector<std::string> all;
        for (std::size_t i = 0; i < bed.sentCount(); ++i) all.push_back(path(i));
        return all;
    }
    std::string field(std::size_t i, std::string_view name) const {
        // The marker tells a field that was not sent from one sent empty, which gives "".
        return formField(bed.sentBody(i), name).value_or("<none>");
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) bed.frame();
    }

    ServiceTestBed bed;
    std::shared_ptr<PlayerModel> player = std::make_shared<PlayerModel>();
    std::shared_ptr<RecordingFacebook> facebook = std::make_shared<RecordingFacebook>();
    // None: the social service reads no app requests.
    std::shared_ptr<IGameSpecs> specs;
    // Empty until a test assigns it, and handed to the services in that state.
    std::function<double(double)> clientToServerTime;
    std::map<std::string, std::shared_ptr<BaseSignal>> signals;
};

}  // namespace lumi::testing
