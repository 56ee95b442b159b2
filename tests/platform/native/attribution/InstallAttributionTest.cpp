/*
 * Tests install attribution in its scripted and desktop forms. Both are configured first and then
 * started, and callbacks come from the pump on later frames. The fake delivers a scripted
 * attribution and advertising identifier after a set number of frames; the desktop form calls back
 * with neither, and wrong settings are reported as problems.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/native/NativeTestSupport.h"
#include "platform/native/attribution/DesktopInstallAttribution.h"
#include "platform/native/attribution/FakeInstallAttribution.h"

using namespace lumi;

namespace {

using InstallAttributionTest = lumi::testing::NativeTest;

// Joins the fields with bars so that an empty one stays visible: a record without an ad group
// reads "NetA|spring||unknown|NetA::spring".
std::string describe(const AttributionRecord& a) {
    return a.network + "|" + a.campaign + "|" + a.adGroup + "|" + a.creative + "|" + a.trackerName;
}

TEST_F(InstallAttributionTest, fake_attributes_only_after_start) {
    FakeInstallAttribution sdk(wiring());
    std::vector<std::string> attributions;
    sdk.scriptAttribution({"NetA", "spring", "", "unknown", "NetA::spring"}, 2);
    sdk.configure("2fm9gkqubvpc", "production");
    sdk.setLogLevel("error");
    sdk.setAttributionCallback([&](const AttributionRecord& a) { attributions.push_back(describe(a)); });
    // The delay of 2 counts from start, not from scripting. Five frames pass with no result, then
    // start, then nothing on the first frame and the record on the second.
    frames(5);
    EXPECT_TRUE(attributions.empty());
    sdk.start();
    frames(1);
    EXPECT_TRUE(attributions.empty());
    frames(1);
    EXPECT_EQ(attributions, std::vector<std::string>{"NetA|spring||unknown|NetA::spring"});
    // Scripting the fake leaves no entry; the record holds just the calls that the service's user
    // makes.
    EXPECT_EQ(sdk.calls().names(),
              (std::vector<std::string>{"configure", "setLogLevel", "setAttributionCallback", "start"}));
    EXPECT_EQ(sdk.calls().last("configure")->args, (std::vector<std::string>{"2fm9gkqubvpc", "production"}));
}

TEST_F(InstallAttributionTest, fake_advertising_identifiers_at_once_and_later) {
    FakeInstallAttribution sdk(wiring());
    EXPECT_EQ(sdk.advertisingIdNow(), "00000000-0000-0000-0000-000000000000");
    sdk.scriptGoogleAdvertisingId("38400000-8cf0-11bd-b23e-10b96e40000d", Timing::after(3));
    std::string id;
    sdk.requestGoogleAdvertisingId([&](const std::string& v) { id = v; });
    frames(2);
    EXPECT_EQ(id, "");
    frames(1);
    EXPECT_EQ(id, "38400000-8cf0-11bd-b23e-10b96e40000d");
    // The one scripted answer was used up by the first request, so this second one counts as
    // unscripted.
    sdk.requestGoogleAdvertisingId([&](const std::string& v) { id = v; });
    expectOneProblem("attribution: unscripted call requestGoogleAdvertisingId");
}

TEST_F(InstallAttributionTest, desktop_never_attributes_and_has_no_identifier) {
    DesktopInstallAttribution sdk(wiring());
    int calls = 0;
    sdk.configure("2fm9gkqubvpc", "sandbox");
    sdk.setLogLevel("debug");
    // Both callbacks raise the same counter, so a single zero after ten frames rules out an
    // attribution and an identifier alike.
    sdk.setAttributionCallback([&](const AttributionRecord&) { ++calls; });
    sdk.start();
    sdk.requestGoogleAdvertisingId([&](const std::string&) { ++calls; });
    sdk.trackEvent("x8bf2a", 4.99, "USD");
    frames(10);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(sdk.advertisingIdNow(), "00000000-0000-0000-0000-000000000000");
}

TEST_F(InstallAttributionTest, bad_settings_and_a_start_before_configure_are_reported) {
    DesktopInstallAttribution sdk(wiring());
    sdk.start();
    expectOneProblem("start before configure");
    sdk.configure("2fm9gkqubvpc", "staging");
    expectOneProblem("configure with an environment other than \"production\" and \"sandbox\"");
    sdk.setLogLevel("verbose");
    expectOneProblem("setLogLevel with a level other than \"error\" and \"debug\"");
}

}  // namespace
