/*
 * Runs the attribution service against a fake SDK, a fake account service and a map that stands
 * for the stored values. Initialising configures and starts the SDK and fetches the advertising
 * id. Attributions that arrive later are turned into a source text, stored at once and reported
 * when the player is logged in. Purchases reach the service through a signal or a direct call. The
 * service takes its SDK when it is made, so a test that needs a fresh fake has to replace it
 * before calling `make`.
 */
#include "social/attribution/AdjustService.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/schedule/BaseProcessManager.h"
#include "core/signals/BaseSignal.h"
#include "platform/clock/FrameClock.h"
#include "platform/json/JsonWriter.h"
#include "platform/native/NativeTestSupport.h"
#include "platform/native/attribution/FakeInstallAttribution.h"
#include "platform/trace/DebugTraceCapture.h"
#include "src/server/support/SessionFlowBed.h"

namespace lumi {
namespace {

using testing::NativeTest;

// The account service's fake, with each reported source written down as its fields' JSON.
class ReportingAccounts : public testing::FakeAccounts {
public:
    ReportingAccounts() : FakeAccounts(log) {}
    // Kept as JSON text, so a test can compare the whole report, field name included, with one
    // string.
    void reportSource(const Value& data) override { sources.push_back(json::write(data)); }
    testing::Log log;
    std::vector<std::string> sources;
};

class AdjustServiceTest : public NativeTest {
protected:
    // Starts over with a new value map and a new service around the current `sdk`. Values a test
    // adds itself, such as an earlier source, have to be set after this call or they are lost.
    void make(const std::string& env = "QJX", const std::string& platform = "ANDROID") {
        values = {{"env", env},
                  {"platform", platform},
                  {"adjustAppToken", "a1b2c3d4e5f6"},
                  {"adjustIAPToken", "x9y8z7"}};
        AdjustCollaborators c;
        c.sdk = sdk;
        c.account = accounts;
        c.scheduler = scheduler;
        // Looks in the map at the time of the call, so later changes are seen. A missing name
        // gives no value, which is different from an empty one.
        c.readValue = [this](const std::string& name) -> std::optional<std::string> {
            auto it = values.find(name);
            if (it == values.end()) return std::nullopt;
            return it->second;
        };
        c.writeValue = [this](const std::string& name, const std::string& value) { values[name] = value; };
        c.purchaseCompleted = purchases;
        // Only one product has a price. All others take the path of an unlisted purchase.
        c.priceUSD = [](const std::string& id) -> std::optional<double> {
            if (id == "chips.small") return 4.99;
            return std::nullopt;
        };
        adjust = std::make_shared<AdjustService>(std::move(c));
    }
    void seconds(double s) {
        // Advances in half seconds, which floating point holds exactly, so no rounding builds up:
        // 1.5 gives three advances at t = 0, 0.5 and 1.
        for (double t = 0; t < s; t += 0.5) clock->advanceTime(0.5);
    }
    // The marker keeps a value that was never written apart from one written as empty text.
    std::string value(const char* name) const {
        auto it = values.find(name);
        return it == values.end() ? std::string("<none>") : it->second;
    }

    std::shared_ptr<FakeInstallAttribution> sdk = std::make_shared<FakeInstallAttribution>(wiring());
    std::shared_ptr<ReportingAccounts> accounts = std::make_shared<ReportingAccounts>();
    std::shared_ptr<FrameClock> clock = std::make_shared<FrameClock>();
    // Built from the clock above, so the clock has to stay declared before it.
    std::shared_ptr<BaseProcessManager> scheduler = std::make_shared<BaseProcessManager>(clock);
    std::shared_ptr<BaseSignal> purchases = std::make_shared<BaseSignal>();
    std::map<std::string, std::string> values;
    std::shared_ptr<AdjustService> adjust;
};

TEST_F(AdjustServiceTest, the_environment_picks_the_sdk_environment_and_log_level) {
    struct Case {
        const char* env;
        const char* environment;
        const char* level;
    };
    // Two names select production, and the match is exact: "qjx" in lower case falls to the
    // sandbox like an empty or unknown name.
    for (const Case& c : std::vector<Case>{{"QJX", "production", "error"},
                                           {"PMX", "production", "error"},
                                           {"LOCAL", "sandbox", "debug"},
                                           {"qjx", "sandbox", "debug"},
                                           {"", "sandbox", "debug"}}) {
        // A fresh fake for each row, because the full list of calls is compared.
        sdk = std::make_shared<FakeInstallAttribution>(wiring());
        sdk->scriptGoogleAdvertisingId("g-1");
        make(c.env);
        adjust->init();
        // The order matters as well as the names: the SDK is configured and has its attribution
        // callback before it starts.
        EXPECT_EQ(sdk->calls().names(), (std::vector<std::string>{"configure", "setLogLevel", "setAttributionCallback",
                                                                  "start", "requestGoogleAdvertisingId"}))
            << c.env;
        EXPECT_EQ(sdk->calls().last("configure")->args, (std::vector<std::string>{"a1b2c3d4e5f6", c.environment}));
        EXPECT_EQ(sdk->calls().last("setLogLevel")->args, std::vector<std::string>{c.level});
        adjust->init();
        EXPECT_EQ(sdk->calls().count("start"), 1u) << "started once per run";
    }
}

TEST_F(AdjustServiceTest, the_advertising_id_is_read_at_once_on_ios_and_arrives_later_elsewhere) {
    make("QJX", "IOS");
    sdk->setAdvertisingIdNow("AB-12");
    adjust->init();
    // No frame has run since `init`, so the id must have been read inside that call.
    EXPECT_EQ(value("adid"), "AB-12");
    EXPECT_EQ(sdk->calls().count("requestGoogleAdvertisingId"), 0u);

    sdk = std::make_shared<FakeInstallAttribution>(wiring());
    make("QJX", "IOS");  // the limited-tracking identifier by default
    adjust->init();
    EXPECT_EQ(value("adid"), "<none>");

    sdk = std::make_shared<FakeInstallAttribution>(wiring());
    // The id is due after two frames, so the value is still missing right after `init` and present
    // once both have run.
    sdk->scriptGoogleAdvertisingId("00000000-0000-0000-0000-000000000000", Timing::after(2));
    make("QJX", "ANDROID");
    adjust->init();
    EXPECT_EQ(value("adid"), "<none>");
    frames(2);
    EXPECT_EQ(value("adid"), "00000000-0000-0000-0000-000000000000") << "the Google id is registered untested";
}

TEST_F(AdjustServiceTest, a_listed_purchase_sends_its_usd_revenue_and_an_unlisted_one_nothing) {
    sdk->scriptGoogleAdvertisingId("g-1");
    make();
    adjust->init();
    // The first two purchases come through the signal and the third by direct call. The unlisted
    // one has no price and is dropped, which leaves two events from three purchases.
    purchases->dispatch(Value("chips.small"));
    purchases->dispatch(Value("chips.unknown"));
    adjust->trackPurchase("chips.small");
    const auto events = sdk->calls().all("trackEvent");
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].args, (std::vector<std::string>{"x9y8z7", "4.99", "USD"}));
}

TEST_F(AdjustServiceTest, the_source_text_stands_X_for_each_unknown_field) {
    struct Case {
        AttributionRecord attribution;
        const char* source;
    };
    // Empty text, "(null)" and "unknown" each become X, while "Unknown" with a capital stays as it
    // is. The first row keeps "NetA" and "spring" and replaces its empty third and unknown fourth
    // field. The fifth field does not appear in the text.
    const std::vector<Case> cases{
        {{"NetA", "spring", "", "unknown", "t"}, "NetA|__|spring|__|X|__|X"},
        {{"NetA", "(null)", "group", "banner", "t"}, "NetA|__|X|__|group|__|banner"},
        {{"NetB", "", "(null)", "", "t"}, "NetB|__|X|__|X|__|X"},
        {{"NetC", "Unknown", "g", "c", "t"}, "NetC|__|Unknown|__|g|__|c"},
    };
    for (const Case& c : cases) EXPECT_EQ(AdjustService::sourceOf(c.attribution), c.source);
}

TEST_F(AdjustServiceTest, a_paid_attribution_before_login_is_registered_at_once_and_reported_after_login) {
    sdk->scriptGoogleAdvertisingId("g-1");
    sdk->scriptAttribution({"NetA", "spring", "", "unknown", "paid"});
    make();
    // Set after `make`, which would otherwise discard it, and before the attribution arrives to
    // overwrite it.
    values["kxSrc"] = "fromDeepLink";
    adjust->init();
    frames(2);
    EXPECT_EQ(value("kxSrc"), "NetA|__|spring|__|X|__|X") << "replaces an earlier value";
    EXPECT_TRUE(accounts->sources.empty());
    // Covers the tries at 2 s and 4 s, both made while logged out. Login follows at 4 s, nothing
    // is sent at 5.5 s, and the try at 6 s delivers the report.
    seconds(4);
    EXPECT_TRUE(accounts->sources.empty()) << "tried every 2 s while logged out";
    accounts->loggedIn = true;
    seconds(1.5);
    EXPECT_TRUE(accounts->sources.empty()) << "the next try comes 2 s after the last";
    seconds(0.5);
    EXPECT_EQ(accounts->sources, std::vector<std::string>{R"({"kxSrc":"NetA|__|spring|__|X|__|X"})"});
    // Three more intervals pass, so a repeating try that had not ended would report again.
    seconds(6);
    EXPECT_EQ(accounts->sources.size(), 1u) << "one report per attribution";
}

TEST_F(AdjustServiceTest, an_organic_install_registers_and_reports_nothing) {
    // The word "Organic" is enough in either the first or the last field, even when the first
    // names a network.
    for (const AttributionRecord& organic :
         {AttributionRecord{"Organic", "c", "g", "x", "t"}, AttributionRecord{"NetA", "c", "g", "x", "Organic"}}) {
        sdk = std::make_shared<FakeInstallAttribution>(wiring());
        sdk->scriptGoogleAdvertisingId("g-1");
        sdk->scriptAttribution(organic);
        make();
        // Logged in beforehand, so a missing report cannot be put down to the login.
        accounts->loggedIn = true;
        adjust->init();
        frames(2);
        EXPECT_EQ(value("kxSrc"), "<none>");
    }
    EXPECT_TRUE(accounts->sources.empty());
}

TEST_F(AdjustServiceTest, logged_in_attributions_report_at_once_each_their_own) {
    sdk->scriptGoogleAdvertisingId("g-1");
    make();
    accounts->loggedIn = true;
    adjust->init();
    // Both attributions arrive within the same two frames. Each has to carry its own text into its
    // report, not whatever was stored last.
    sdk->scriptAttribution({"NetA", "a", "b", "c", "t"});
    sdk->scriptAttribution({"NetB", "a", "b", "c", "t"});
    frames(2);
    EXPECT_EQ(accounts->sources, (std::vector<std::string>{R"({"kxSrc":"NetA|__|a|__|b|__|c"})",
                                                            R"({"kxSrc":"NetB|__|a|__|b|__|c"})"}));
}

TEST_F(AdjustServiceTest, the_tokens_are_never_traced) {
    // The capture begins before the service is made, so construction and start are covered too.
    // The environment chosen below uses the debug log level.
    DebugTraceCapture trace;
    sdk->scriptGoogleAdvertisingId("g-1");
    sdk->scriptAttribution({"NetA", "spring", "", "unknown", "paid"});
    make("LOCAL");
    accounts->loggedIn = true;
    adjust->init();
    frames(2);
    adjust->trackPurchase("chips.small");
    // Shows that the purchase really went out. Without it, the absence of the tokens from the
    // trace would prove little.
    EXPECT_EQ(sdk->calls().count("trackEvent"), 1u);
    for (const char* secret : {"a1b2c3d4e5f6", "x9y8z7"}) EXPECT_FALSE(trace.contains(secret)) << secret;
}

}  // namespace
}  // namespace lumi
