/*
 * Runs the mobile Facebook service against a fake SDK, with in-memory storage, recorded deep links
 * and statistics, and signals that write down what they carry. SetUp creates the signals and their
 * listeners, then the SDK fake, then the service, because the service receives its collaborators
 * as they stand at that moment. A test scripts the SDK's answers, calls the service and runs
 * frames so that the answers arrive. Results are then read from the shared `heard` list, the
 * storage log, the recorded links, the samples or the SDK's call log.
 */
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/controller/IStatsController.h"
#include "core/service/IDeepLinkService.h"
#include "core/signals/BaseSignal.h"
#include "core/model/MessageBoxData.h"
#include "core/signals/DisplayMessageBoxSignal.h"
#include "platform/json/JsonReader.h"
#include "platform/json/JsonWriter.h"
#include "platform/native/NativeTestSupport.h"
#include "platform/native/facebook/FakeFacebookSdk.h"
#include "platform/value/Array.h"
#include "server/model/PlayerModel.h"
#include "server/service/IEncryptedStorage.h"
#include "social/service/MobileFacebookService.h"
#include "src/server/support/ServiceTestBed.h"

namespace lumi::testing {

// The store as a map, each change written down ("set <key>", "clear facebook").
class MemoryStorage : public IEncryptedStorage {
public:
    void clearForLogin() override {}
    // Logs the call even when the key is absent and removes just this one key, so other stored
    // texts survive. clearAll, by contrast, empties the map without a log line.
    void clearFacebookTokens() override {
        log.push_back("clear facebook");
        texts.erase("by_vmfhcy_pvsza_6667");
    }
    void clearAll() override { texts.clear(); }
    // Looks at the texts alone. Integers and numbers are dropped by their setters, so a key
    // written through those stays absent here and reads back as 0.
    bool hasKey(std::string_view key) override { return texts.count(std::string(key)) != 0; }
    int32_t getInt(std::string_view) override { return 0; }
    void setInt(std::string_view, int32_t) override {}
    std::optional<std::string> getString(std::string_view key) override {
        auto it = texts.find(std::string(key));
        if (it == texts.end()) return std::nullopt;
        return it->second;
    }
    // A call without a value returns before the log line: the earlier text stays and nothing is
    // recorded.
    void setString(std::string_view key, std::optional<std::string_view> value) override {
        if (!value) return;
        log.push_back("set " + std::string(key));
        texts[std::string(key)] = std::string(*value);
    }
    double getNumber(std::string_view) override { return 0; }
    void setNumber(std::string_view, double) override {}

    std::map<std::string, std::string> texts;
    std::vector<std::string> log;
};

class RecordingDeepLinks : public IDeepLinkService {
public:
    void init() override {}
    void getDeepLinkData(DataCallback) override {}
    void setDeepLinkData(const std::string& link) override { links.push_back(link); }
    std::vector<std::string> links;
};

// Writes each sample down as "category/action/label/qualifier".
class CounterLog : public IStatsController {
public:
    // Absent parts become empty but keep their slash, so a sample has three separators whenever
    // the parts themselves hold none, as in "Service/fb_graph/response_type/array". The numeric
    // arguments are not recorded.
    void event(const Counter& c, double, double, bool, double) override {
        samples.push_back(c.category.value_or("") + "/" + c.action.value_or("") + "/" + c.label.value_or("") + "/" +
                          c.qualifier.value_or(""));
    }
    double elapsedSinceLaunch() const override { return 0; }
    void setStartTime(double) override {}
    double latency() const override { return 0; }
    std::vector<std::string> samples;
};

inline Value list(std::vector<Value> items) { return Value(Array::make(std::move(items))); }
// Keeps only the value of the reader's result; whatever else the result reports is dropped.
inline Value parse(std::string_view text) { return json::parse(text).value; }

// The social network service over the SDK's fake, with the game-server collaborators of a
// service test. Every named signal it raises is written into `heard` as "<name> <payload as
// JSON>", and the callbacks of the helpers below as "success" and "failure", in one order.
class FacebookServiceTest : public NativeTest {
protected:
    using Callback = IFacebookService::Callback;

    // A test may call this again to get new signals, a new SDK fake and a new service. `heard`,
    // the storage and the samples are kept, so such a test has to clear what it compares.
    void SetUp() override {
        for (const char* name : {"fb_app_requests_loaded", "fb_feed_posted", "fb_feed_canceled", "fb_request_sent",
                                 "fb_request_canceled", "fb_purchase_completed", "fb_purchase_canceled",
                                 "FacebookAppPermissionErrorSignal", "publish login", "read login"}) {
            auto signal = std::make_shared<BaseSignal>(name);
            // The capture makes a std::string of the name, which the concatenation in the body
            // needs, since two C strings cannot be added.
            signal->add([this, name = std::string(name)](const ValueList& values) {
                // Only the first value is written. A login signal carrying true gives "publish
                // login true", and a dispatch without values gives the name followed by "-".
                heard.push_back(name + " " + (values.empty() ? std::string("-") : json::write(values[0])));
            });
            signals[name] = signal;
        }
        messageBox->add([this](const ValueList& values) {
            // A dispatch without values, or whose first value holds no message box, ends up as a
            // null pointer and writes nothing.
            auto box = values.empty() ? std::shared_ptr<MessageBoxData>() : values[0].asHost<MessageBoxData>();
            if (box) heard.push_back("box " + box->title + " / " + box->message + " / " + box->button1Text);
        });
        // Must come before make(), which copies this pointer into the service's collaborators.
        sdk = std::make_shared<FakeFacebookSdk>(wiring());
        make();
    }

    // Hands out shared pointers, so the test and the service work on the same objects. The names
    // must match those listed in SetUp exactly: operator[] on the map would quietly insert a null
    // signal for a misspelt one.
    FacebookServiceCollaborators collaborators() {
        FacebookServiceCollaborators c;
        c.sdk = sdk;
        c.player = player;
        c.storage = storage;
        c.deepLinks = deepLinks;
        c.stats = stats;
        c.messageBox = messageBox;
        c.appRequestsLoaded = signals["fb_app_requests_loaded"];
        c.feedPosted = signals["fb_feed_posted"];
        c.feedCanceled = signals["fb_feed_canceled"];
        c.requestSent = signals["fb_request_sent"];
        c.requestCanceled = signals["fb_request_canceled"];
        c.purchaseCompleted = signals["fb_purchase_completed"];
        c.purchaseCanceled = signals["fb_purchase_canceled"];
        c.appPermissionError = signals["FacebookAppPermissionErrorSignal"];
        c.publishPermissionsLogin = signals["publish login"];
        c.readPermissionsLogin = signals["read login"];
        c.appId = "4711";
        c.serverUrl = "http://game.test/";
        c.supportUrl = "https://support.test/";
        return c;
    }
    // Calling it again builds another service over the same storage, player and SDK fake, so state
    // kept in those carries over while the service's own state starts anew.
    void make() { facebook = std::make_shared<MobileFacebookService>(bed.dependencies(), collaborators()); }

    // Both callbacks write through the fixture's address, so they must not run after the fixture
    // is gone.
    Callback success() {
        return [this] { heard.push_back("success"); };
    }
    Callback failure() {
        return [this] { heard.push_back("failure"); };
    }

    // The "/me" answer of a player with a picture.
    static Value me(const char* id = "10150") {
        // The id is put between the quotes as it is, without escaping, so it must not contain
        // quotes or backslashes.
        return parse(std::string(R"({"id":")") + id +
                     R"(","name":"Ada Lovelace","first_name":"Ada","email":"ada@example.test",)"
                     R"("picture":{"data":{"url":"https://pics.test/ada.png"}}})");
    }
    // Logs in with a token; the permission read answers nothing unless scripted.
    void loginWith(const std::string& token, Value user = me(), bool answerPermissions = true) {
        // The answers are queued before login() is called, so they are waiting when the service
        // asks for them.
        sdk->scriptLogin(FakeFacebookSdk::LOGIN_READ, {true, false, ""}, FacebookAccessToken{token});
        sdk->scriptGraph("/me", std::move(user));
        // An empty list is an answer that names no permission, which differs from leaving the
        // request unanswered.
        if (answerPermissions) sdk->scriptGraph("/me/permissions", parse(R"({"data":[]})"));
        facebook->login(success(), failure());
        // Runs enough frames for the login, the "/me" read and the permission read to follow one
        // another, so the caller gets a settled service. The login's own callback is in `heard` by
        // then.
        frames(6);
    }

    // The Graph requests sent, as "<method> <path> <parameters as JSON>".
    std::vector<std::string> graph() const {
        std::vector<std::string> sent;
        for (const NativeCall& call : sdk->calls().all(FakeFacebookSdk::GRAPH_REQUEST)) {
            // The recorded arguments are path, parameters, method; the method is moved to the
            // front, which gives lines such as "GET /me/permissions null".
            sent.push_back(call.args.at(2) + " " + call.args.at(0) + " " + call.args.at(1));
        }
        return sent;
    }

    ServiceTestBed bed;
    std::shared_ptr<FakeFacebookSdk> sdk;
    std::shared_ptr<PlayerModel> player = std::make_shared<PlayerModel>();
    // The collaborators from the player to the message box are created with the fixture rather
    // than in SetUp, so a test can fill or inspect them across several services.
    std::shared_ptr<MemoryStorage> storage = std::make_shared<MemoryStorage>();
    std::shared_ptr<RecordingDeepLinks> deepLinks = std::make_shared<RecordingDeepLinks>();
    std::shared_ptr<CounterLog> stats = std::make_shared<CounterLog>();
    std::shared_ptr<DisplayMessageBoxSignal> messageBox = std::make_shared<DisplayMessageBoxSignal>();
    std::map<std::string, std::shared_ptr<BaseSignal>> signals;
    std::shared_ptr<MobileFacebookService> facebook;
    std::vector<std::string> heard;
};

}  // namespace lumi::testing
