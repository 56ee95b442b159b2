// Tokens, keys, receipts, device tokens, payloads, links, tickets and attribution tokens pass
// through the native services; none of them may reach the trace or a report, on the road that
// works or the one that fails.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/device/AlertService.h"
#include "platform/device/ScriptedAlertPresenter.h"
#include "platform/error/UncaughtErrors.h"
#include "platform/event/EventDispatcher.h"
#include "platform/json/JsonReader.h"
#include "platform/native/NativeServices.h"
#include "platform/native/ads/FakeRewardedVideoAds.h"
#include "platform/native/attribution/FakeInstallAttribution.h"
#include "platform/native/billing/BillingTexts.h"
#include "platform/native/billing/FakeStoreBilling.h"
#include "platform/native/billing/IStoreBilling.h"
#include "platform/native/facebook/FakeFacebookSdk.h"
#include "platform/native/firebase/FakeFirebase.h"
#include "platform/native/push/FakePushNotifications.h"
#include "platform/trace/DebugTraceCapture.h"
#include "platform/value/Object.h"
#include "support/TempFolder.h"

using namespace lumi;

namespace {

// Test values that stand out in running text, so a plain substring search can show a leak. PAYLOAD
// and LINK carry the same two markers, secretTicket42 and secretSource, so one search for those
// covers both roads.
const std::string ACCESS_TOKEN = "EAABsecretAccessToken";
const std::string LICENCE_KEY = "MIIBIjANsecretLicenceKey";
const std::string SIGNED_DATA = "{\"orderId\":\"GPA.secretOrder\"}";
const std::string SIGNATURE = "c2VjcmV0U2lnbmF0dXJl";
const std::string DEVICE_TOKEN = "fcmSecretDeviceToken";
const std::string PAYLOAD = R"({"data":{"ticketId":"secretTicket42","kxSrc":"secretSource"}})";
const std::string LINK = "qjx://open?ticketId=secretTicket42&kxSrc=secretSource";
const std::string APP_TOKEN = "secretapptk1";
const std::string EVENT_TOKEN = "secevt";
const std::string ADVERTISING_ID = "38400000-secret-advertising-id";

// Fixture that sends secrets through the native services and keeps two records: reports, which
// must stay free of them, and seen, the texts that listeners rightly received and from which
// further secrets are learnt.
class NativeSecretsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Uncaught errors land in the same list as reported problems, so a secret in an exception
        // message is caught too. The lambda holds this, which is why TearDown must clear the hook
        // before the fixture is destroyed.
        UncaughtErrors::setHook([this](const UncaughtError& e) { reports.push_back(e.message); });
    }
    void TearDown() override { UncaughtErrors::setHook(nullptr); }

    // The services get a plain pointer to the shell and lambdas that hold this, so a
    // NativeServices built from the result must not outlive the fixture. The tests keep theirs as
    // locals. The fixed clock keeps times the same from run to run.
    NativeServices::Environment environment() {
        NativeServices::Environment env;
        env.shell = shell.get();
        env.billingFolder = folder.path() / "billing";
        env.showAlert = [this](NativeAlert a) { alerts.show(std::move(a)); };
        env.wallClockMs = [] { return int64_t{1700000000000}; };
        env.report = [this](const NativeProblem& p) { reports.push_back(p.service + ": " + p.message); };
        return env;
    }
    void frames(NativeServices& native, int n) {
        for (int i = 0; i < n; ++i) {
            alerts.poll();
            native.pump().pump();
        }
    }

    // Every operation that carries a secret, well formed and malformed.
    void passSecrets(NativeServices& native) {
        IStoreBilling& billing = *native.billing();
        // Listening before buy is needed: expectNoSecretIn later reads the store's own signature
        // and purchase token out of the texts kept here.
        billing.on(BillingEvent::PurchaseSucceeded, [this](const std::string& text) { seen.push_back(text); });
        billing.init(LICENCE_KEY, true);
        billing.requestProductDetails({"com.lumivane.slots.101"}, {});
        frames(native, 1);
        presenter.press(0);
        billing.buy("com.lumivane.slots.101");
        frames(native, 2);
        billing.consume("com.lumivane.slots.101", BillingTexts::receipt({"com.lumivane.slots.101", SIGNED_DATA, SIGNATURE}));
        // The receipt lacks its closing brace, so it is malformed JSON that still holds the
        // signature. An error message quoting the bad text would leak it.
        billing.consume("com.lumivane.slots.101", "{\"signature\":\"" + SIGNATURE + "\"");
        billing.restore();

        IFacebookSdk& facebook = *native.facebook();
        auto params = Object::make();
        params->set("access_token", ACCESS_TOKEN);
        facebook.graphRequest("/me", params, "GET", nullptr);
        // After the plain GET come a different method with the same parameters, then the bare
        // token where the parameter object stood. A message that quoted the arguments would expose
        // the token.
        facebook.graphRequest("/me", params, "PUT", nullptr);
        facebook.graphRequest("/me", Value(ACCESS_TOKEN), "GET", nullptr);
        facebook.shareLink(LINK, nullptr);
        facebook.gameRequestDialog({"send", "chips", PAYLOAD, {"10"}, "Send", false, true}, nullptr);

        IPushNotifications& push = *native.push();
        push.setup({"fcm", true, {{"notifications", "Notifications"}}});
        push.subscribeToTopic("qjx");

        native.firebase()->setDynamicLinkUrlScheme("qjx");
        native.firebase()->on(IFirebase::DYNAMIC_LINK_RECEIVED, [this](const std::string& l) { seen.push_back(l); });
        native.firebase()->initialiseFirebase();
        // The link arrives as an INVOKE event on the shell that environment() handed to the
        // services, after the scheme, the listener and Firebase itself have been set up.
        shell->dispatchEventWith(Event::INVOKE, false, LINK);

        IInstallAttribution& attribution = *native.attribution();
        attribution.configure(APP_TOKEN, "production");
        // An environment other than "production" and "sandbox" is reported. This one has the token
        // inside it, so the report must describe the mistake without quoting the value.
        attribution.configure(APP_TOKEN, "prod-" + APP_TOKEN);
        attribution.setLogLevel("debug");
        attribution.start();
        attribution.trackEvent(EVENT_TOKEN, 4.99, "USD");

        native.ads()->setDynamicUserId("1001");
        // The second ad unit is the token itself. An ad unit other than "rewardedvideo" is a
        // reported mistake, so this checks that the report does not name the offending unit.
        native.ads()->init(APP_TOKEN, {"rewardedvideo", APP_TOKEN});
        frames(native, 3);
    }

    // Queues the fakes' answers and events. It must run before passSecrets, since a call that
    // finds no script is reported as unscripted instead of being answered.
    void scriptFakes(NativeServices& native) {
        FakeStoreBilling& billing = *native.fakeBilling();
        billing.script(FakeStoreBilling::INIT, BillingEvent::InitSucceeded);
        billing.script(FakeStoreBilling::REQUEST_PRODUCT_DETAILS, BillingEvent::ProductDetailsReceived,
                       BillingTexts::details({"com.lumivane.slots.101"}));
        billing.script(FakeStoreBilling::BUY, BillingEvent::PurchaseSucceeded,
                       BillingTexts::purchase({"com.lumivane.slots.101", SIGNED_DATA, SIGNATURE}));
        // Two answers, because passSecrets calls consume twice: once with a whole receipt and once
        // with a broken one.
        billing.script(FakeStoreBilling::CONSUME, BillingEvent::ConsumeFailed, "not owned");
        billing.script(FakeStoreBilling::CONSUME, BillingEvent::ConsumeFailed, "not owned");
        // The text closes the receipt and the purchase but leaves the array and the outer object
        // open, so the answer is malformed JSON with the signature inside.
        billing.script(FakeStoreBilling::RESTORE, BillingEvent::RestoreReceived,
                       "{\"purchases\":[{\"receipt\":{\"signature\":\"" + SIGNATURE + "\"}}");
        FakeFacebookSdk& facebook = *native.fakeFacebook();
        facebook.setAccessToken(FacebookAccessToken{ACCESS_TOKEN});
        facebook.scriptGraph("/me", Value::null());
        facebook.scriptDialog(FakeFacebookSdk::SHARE_LINK, {true, false, ""});
        facebook.scriptDialog(FakeFacebookSdk::GAME_REQUEST_DIALOG, {true, false, ""});
        FakePushNotifications& push = *native.fakePush();
        push.setDeviceToken(DEVICE_TOKEN);
        push.raiseLater({std::string(PushEvents::NOTIFICATION), PAYLOAD, 2});
        push.raiseLater({std::string(PushEvents::NOTIFICATION), PAYLOAD + "}{", 2});
        native.fakeFirebase()->raiseLink(LINK, 2);
        FakeInstallAttribution& attribution = *native.fakeAttribution();
        attribution.setAdvertisingIdNow(ADVERTISING_ID);
        attribution.scriptGoogleAdvertisingId(ADVERTISING_ID);
        // Asked for here because passSecrets has no such call; without this line the scripted
        // identifier would not be requested at all.
        attribution.requestGoogleAdvertisingId(nullptr);
        native.fakeAds()->raiseLater({"onRewardedVideoAdRewarded", PAYLOAD + "{", 2});
    }

    // Fails for each secret found in the text. The signed data is searched for by its order id,
    // not as a whole, because its quotes are escaped when it is nested in other JSON and a search
    // for the full string could miss it.
    void expectNoSecretIn(const std::string& text) {
        std::vector<std::string> secrets = {ACCESS_TOKEN, LICENCE_KEY, "secretOrder", SIGNATURE, DEVICE_TOKEN,
                                            "secretTicket42", "secretSource", APP_TOKEN, EVENT_TOKEN, ADVERTISING_ID};
        // The demo store's own receipts and tokens are secrets too.
        for (const std::string& s : seen) {
            // Texts that do not read as a purchase, such as the link, add nothing to the list.
            const auto parsed = BillingPurchase::fromValue(json::parse(s).value);
            if (!parsed) continue;
            secrets.push_back(parsed->signature);
            // The signed data is JSON kept as a string inside the purchase's JSON, so it takes a
            // second parse to reach the token.
            const json::ParseResult data = json::parse(parsed->signedData);
            const auto token = data.value["purchaseToken"].asString();
            // An empty token must be left out: find("") returns 0 on every text, so the check
            // would fail with nothing leaked.
            if (token && !token->empty()) secrets.emplace_back(*token);
        }
        for (const std::string& secret : secrets) {
            EXPECT_EQ(text.find(secret), std::string::npos) << "\"" << secret << "\" in:\n" << text;
        }
    }

    std::string everything(const DebugTraceCapture& trace) const {
        std::string all = trace.text();
        for (const std::string& r : reports) all += "\n" + r;
        return all;
    }

    lumi::testing::TempFolder folder;
    std::shared_ptr<EventDispatcher> shell = std::make_shared<EventDispatcher>();
    ScriptedAlertPresenter presenter;
    // Built from presenter, so it has to be declared after it; members are constructed in
    // declaration order.
    AlertService alerts{presenter};
    std::vector<std::string> reports;
    std::vector<std::string> seen;
};

TEST_F(NativeSecretsTest, the_desktop_forms_and_the_demo_store_keep_every_secret_out_of_the_trace_and_reports) {
    // Declared before the services so that the capture covers their construction as well as the
    // calls.
    DebugTraceCapture trace;
    NativeServicesSettings settings;
    settings.billing = NativeServicesSettings::Form::Local;
    NativeServices native(settings, environment());
    passSecrets(native);
    // Guards against an empty success. If nothing had gone through, or no malformed call had been
    // reported, the search below would pass without having tested much.
    ASSERT_FALSE(seen.empty()) << "the purchase and the link went through";
    EXPECT_FALSE(reports.empty()) << "the malformed calls were reported";
    expectNoSecretIn(everything(trace));
}

TEST_F(NativeSecretsTest, the_fakes_keep_every_secret_out_of_the_trace_and_reports) {
    DebugTraceCapture trace;
    NativeServices native(NativeServicesSettings::allFakes(), environment());
    scriptFakes(native);
    passSecrets(native);
    EXPECT_FALSE(reports.empty());
    expectNoSecretIn(everything(trace));
}

}  // namespace
