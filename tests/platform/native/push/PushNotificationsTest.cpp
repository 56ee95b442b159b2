/*
 * Drives push notifications through the fake, where a test scripts events and state changes by
 * frame, and checks that the desktop version stays silent. Listeners are attached to every known
 * event name and write name and data to `heard`, so one list shows both what arrived and in which
 * order. The fake's permission, status and token change together with the event that announces
 * them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/native/NativeTestSupport.h"
#include "platform/native/push/DesktopPushNotifications.h"
#include "platform/native/push/FakePushNotifications.h"

using namespace lumi;

namespace {

class PushNotificationsTest : public lumi::testing::NativeTest {
protected:
    void listenToAll(IPushNotifications& push) {
        for (std::string_view name : PushEvents::all()) {
            // Keeps a view of the name, not a copy, so the texts behind PushEvents::all() must
            // outlive the listener.
            push.on(name, [this, name](const std::string& data) { heard.push_back(std::string(name) + " " + data); });
        }
    }
    static PushSetup fcm() { return {"fcm", true, {{"notifications", "Notifications"}}}; }

    std::vector<std::string> heard;
};

TEST_F(PushNotificationsTest, a_notification_reaches_the_listener_as_its_json_text) {
    FakePushNotifications push(wiring());
    listenToAll(push);
    push.setup(fcm());
    // The spaces after the colons matter: finding them again in `heard` shows that the text is
    // passed on as it is, not parsed and written anew.
    const std::string payload = R"({"data": {"ticketId": "T1", "kxSrc": "s"}})";
    push.raiseLater({std::string(PushEvents::NOTIFICATION), payload});
    // The third field is the delay in frames; left out, as in the line above, the event comes on
    // the next one.
    push.raiseLater({std::string(PushEvents::NOTIFICATION_SELECTED), payload, 2});
    EXPECT_TRUE(heard.empty());
    frames(1);
    EXPECT_EQ(heard, std::vector<std::string>{"pushnotification:notification " + payload});
    frames(1);
    EXPECT_EQ(heard.back(), "pushnotification:notification:selected " + payload);
    EXPECT_EQ(push.calls().last("setup")->args,
              (std::vector<std::string>{"fcm", "true", R"([{"id":"notifications","name":"Notifications"}])"}));
}

TEST_F(PushNotificationsTest, permission_and_registration_come_as_scripted) {
    FakePushNotifications push(wiring());
    listenToAll(push);
    push.setup(fcm());
    // After name, data and delay come the permission and the status that take effect with the
    // event, here on frame 2.
    push.script(FakePushNotifications::REQUEST_PERMISSION,
                {{std::string(PushEvents::AUTHORISATION_CHANGED), R"({"status":"authorised"})", 2, true, "authorised"}});
    // Both delays count from the register call, not from each other: registering on frame 1,
    // success on frame 3. The last field is the device token, which stays empty until the success
    // event.
    push.script(FakePushNotifications::REGISTER,
                {{std::string(PushEvents::REGISTERING), "{}", 1},
                 {std::string(PushEvents::REGISTER_SUCCESS), "{}", 3, std::nullopt, std::nullopt, "fcm-device-token"}});
    EXPECT_FALSE(push.isPermissionGranted());
    push.requestPermission();
    frames(1);
    EXPECT_FALSE(push.isPermissionGranted());
    frames(1);
    EXPECT_TRUE(push.isPermissionGranted());
    EXPECT_EQ(push.authorisationStatus(), "authorised");

    push.registerForNotifications();
    frames(1);
    EXPECT_EQ(heard.back(), "registration:registering {}");
    EXPECT_EQ(push.deviceToken(), "");
    // Two more frames after the first reach frame 3.
    frames(2);
    EXPECT_EQ(heard.back(), "registration:register:success {}");
    EXPECT_EQ(push.deviceToken(), "fcm-device-token");
    push.subscribeToTopic("qjx");
    EXPECT_EQ(push.calls().names(), (std::vector<std::string>{"setup", "requestPermission", "registerForNotifications",
                                                              "subscribeToTopic"}));

    // The first registration used up its script, so a second one has nothing to answer with and is
    // reported.
    push.registerForNotifications();
    expectOneProblem("push: unscripted call registerForNotifications");
}

TEST_F(PushNotificationsTest, bad_events_are_reported) {
    FakePushNotifications push(wiring());
    listenToAll(push);
    // Raised before setup, so it is dropped and never reaches `heard`.
    push.raiseLater({std::string(PushEvents::NOTIFICATION), R"({"data":{}})"});
    frames(1);
    expectOneProblem("\"pushnotification:notification\" raised before setup; dropped");
    push.setup(fcm());
    push.raiseLater({"pushnotification:bogus", "{}"});
    frames(1);
    expectOneProblem("no event named \"pushnotification:bogus\" to raise");
    // Malformed data is reported but still delivered, which lets a test see how a listener copes
    // with it. It is the one event of the three to arrive.
    push.raiseLater({std::string(PushEvents::NOTIFICATION), "not json {"});
    frames(1);
    expectOneProblem("malformed JSON in the data of \"pushnotification:notification\"");
    EXPECT_EQ(heard, std::vector<std::string>{"pushnotification:notification not json {"});
}

TEST_F(PushNotificationsTest, desktop_is_not_supported_and_does_nothing) {
    DesktopPushNotifications push(wiring());
    listenToAll(push);
    EXPECT_FALSE(push.isSupported());
    push.setup(fcm());
    push.requestPermission();
    push.registerForNotifications();
    push.subscribeToTopic("qjx");
    push.openSettings();
    frames(3);
    EXPECT_TRUE(heard.empty());
    EXPECT_FALSE(push.isPermissionGranted());
    // Only rules out "authorised" and leaves the exact status open.
    EXPECT_NE(push.authorisationStatus(), "authorised");
    EXPECT_FALSE(push.canSubscribeToTopic());
    EXPECT_FALSE(push.canOpenSettings());
    EXPECT_EQ(push.deviceToken(), "");
    // An unknown event name is reported even where push isn't supported, so a misspelt name shows
    // up on the desktop too.
    push.on("registration:bogus", [](const std::string&) {});
    expectOneProblem("no event named \"registration:bogus\" to listen to");
}

}  // namespace
