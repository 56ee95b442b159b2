/*
 * Drives MobilePushNotificationService against a fake push service and checks registration, topic
 * subscription, notification records and the token report. Push events are queued with raiseLater
 * and delivered by stepping frames, while the server side has its own bed with its own frames. The
 * fixture holds the push fake, the encrypted storage and the named values; make hands the current
 * ones to a new service. A test that swaps the push fake or the storage must therefore do so
 * before make, but it may edit the named values afterwards.
 */
#include "social/service/MobilePushNotificationService.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/model/PushNotificationData.h"
#include "platform/native/NativeTestSupport.h"
#include "platform/native/push/FakePushNotifications.h"
#include "src/server/support/SentForm.h"
#include "src/server/support/ServiceTestBed.h"
#include "src/social/support/MapNamedValues.h"
#include "support/FakeEncryptedByteStore.h"
#include "server/service/EncryptedStorage.h"

namespace lumi {
namespace {

using testing::NativeTest;
using Texts = std::vector<std::string>;

// The fake push service, with the order of the service's subscriptions written down and a
// set-up that can fail.
class WatchedPush : public FakePushNotifications {
public:
    using FakePushNotifications::FakePushNotifications;
    // Notes the event name and then passes the listener on, so subscriptions work as usual and
    // their order can be compared.
    Connection on(std::string_view event, Listener listener) override {
        subscribed.emplace_back(event);
        return FakePushNotifications::on(event, std::move(listener));
    }
    void setup(const PushSetup& setup) override {
        // Throws before the fake's own setup runs, so the simulated refusal comes out of the call
        // the service makes.
        if (failSetup) throw std::runtime_error("the push service refused the set-up");
        FakePushNotifications::setup(setup);
    }
    Texts subscribed;
    bool failSetup = false;
};

class MobilePushNotificationServiceTest : public NativeTest {
protected:
    // Replaces the fixture's service but does not call init, so tests can use the service before
    // any set-up. Passing false leaves out the storage, which also takes away the remembered
    // permission.
    std::shared_ptr<MobilePushNotificationService> make(bool withStore = true) {
        service = std::make_shared<MobilePushNotificationService>(bed.dependencies(), push,
                                                                  withStore ? storage : nullptr,
                                                                  testing::namedValuesOver(values));
        return service;
    }
    // The payload is delivered in the next frame, which this steps itself, so the record can be
    // checked as soon as it returns.
    void notify(const std::string& payload) {
        push->raiseLater({std::string(PushEvents::NOTIFICATION), payload});
        frames(1);
    }
    // Set up and ready for notifications.
    void started() {
        make();
        service->init();
    }
    std::function<void(const std::shared_ptr<PushNotificationData>&)> recorder() {
        // Appends whatever it is given, including null for a notification without a record, so the
        // size of answers counts the callbacks that ran.
        return [this](const std::shared_ptr<PushNotificationData>& data) { answers.push_back(data); };
    }

    testing::ServiceTestBed bed;
    std::shared_ptr<WatchedPush> push = std::make_shared<WatchedPush>(wiring());
    std::shared_ptr<EncryptedStorage> storage =
        std::make_shared<EncryptedStorage>(std::make_shared<testing::FakeEncryptedByteStore>());
    // The environment names the topic, in lower case: QJX here becomes a subscription to qjx.
    // Tests change this map while the service is running, and the service sees the change.
    std::map<std::string, std::string> values{{"env", "QJX"}};
    std::shared_ptr<MobilePushNotificationService> service;
    std::vector<std::shared_ptr<PushNotificationData>> answers;
};

TEST_F(MobilePushNotificationServiceTest, set_up_subscribes_in_order_describes_the_channel_and_registers_when_allowed) {
    struct Case {
        const char* name;
        bool store;
        bool allowedBefore;
        bool granted;
        bool registers;
    };
    // Registration needs a store together with either the remembered flag or a granted permission.
    // The last row has the permission but no store and so does not register.
    for (const Case& c : std::vector<Case>{{"allowed before", true, true, false, true},
                                           {"granted", true, false, true, true},
                                           {"neither", true, false, false, false},
                                           {"granted, no store", false, false, true, false}}) {
        SCOPED_TRACE(c.name);
        // A new fake and a new store for each row, so that the subscriptions, the call counts and
        // the remembered flag of one row don't leak into the next.
        push = std::make_shared<WatchedPush>(wiring());
        storage = std::make_shared<EncryptedStorage>(std::make_shared<testing::FakeEncryptedByteStore>());
        if (c.allowedBefore) storage->setInt("pushNotesAllowed", 1);
        push->setPermissionGranted(c.granted);
        // Registering is scripted to raise no events. That separates the set-up from the topic
        // subscription, which has to wait for a registration event.
        push->script(FakePushNotifications::REGISTER, {});
        make(c.store)->init();
        // The whole list is compared in order, so adding, dropping or moving a subscription in the
        // service means changing it here too.
        EXPECT_EQ(push->subscribed,
                  (Texts{"authorisation:changed", "registration:register:success", "registration:changed",
                         "registration:register:failed", "registration:registering", "registration:unregistered",
                         "registration:error", "pushnotification:notification", "pushnotification:notification:selected",
                         "pushnotification:action", "pushnotification:group:selected"}));
        ASSERT_TRUE(push->calls().last("setup"));
        EXPECT_EQ(push->calls().last("setup")->args,
                  (Texts{"fcm", "true", R"([{"id":"notifications","name":"Notifications"}])"}));
        EXPECT_EQ(push->calls().count(FakePushNotifications::REGISTER), c.registers ? 1u : 0u);
        frames(2);
        EXPECT_EQ(push->calls().count("subscribeToTopic"), 0u) << "no topic without a registration event";
    }
}

TEST_F(MobilePushNotificationServiceTest, without_push_on_the_device_or_with_a_failing_set_up_the_game_goes_on) {
    push->setSupported(false);
    make()->init();
    // On a device without push, init stops before it touches the push service: no listeners and no
    // recorded calls.
    EXPECT_TRUE(push->subscribed.empty());
    EXPECT_TRUE(push->calls().names().empty());

    push = std::make_shared<WatchedPush>(wiring());
    push->failSetup = true;
    // With a store and this permission the service would normally register, so the missing call
    // below can only come from the failed set-up.
    push->setPermissionGranted(true);
    make()->init();
    EXPECT_EQ(push->calls().count(FakePushNotifications::REGISTER), 0u) << "the steps after the failure are skipped";
    EXPECT_TRUE(bed.log->has("ERROR MobilePushNotificationService: set-up failed: the push service refused the set-up"));
}

TEST_F(MobilePushNotificationServiceTest, a_registration_event_asks_for_permission_or_subscribes_to_the_environment_topic) {
    storage->setInt("pushNotesAllowed", 1);
    // Registering without permission: the event asks for it; the player grants it, and the
    // next registration event subscribes.
    push->script(FakePushNotifications::REGISTER, {{"registration:register:success", "", 1, std::nullopt, std::nullopt, "tok-1"}});
    push->script(FakePushNotifications::REQUEST_PERMISSION,
                 {{"authorisation:changed", "", 1, true, "authorised"}});
    // The first frame delivers the registration event, which finds no permission and asks for it.
    // The second delivers the player's consent. The consent alone subscribes to nothing; that
    // waits for the next registration event.
    started();
    frames(1);
    EXPECT_EQ(push->calls().count(FakePushNotifications::REQUEST_PERMISSION), 1u);
    EXPECT_EQ(push->calls().count("subscribeToTopic"), 0u);
    frames(1);
    EXPECT_TRUE(service->canSend());
    for (const char* event : {"registration:changed", "registration:registering", "registration:unregistered",
                              "registration:register:failed"}) {
        push->raiseLater({event, ""});
        frames(1);
    }
    // Four events give four subscriptions, even for failed and unregistered: the service looks at
    // the permission and not at which registration event came, and it does not remember an earlier
    // subscription.
    ASSERT_EQ(push->calls().count("subscribeToTopic"), 4u) << "every registration event repeats the test";
    EXPECT_EQ(push->calls().last("subscribeToTopic")->args, Texts{"qjx"});

    // No environment, or no topics on the device: no subscription.
    values.erase("env");
    push->raiseLater({"registration:changed", ""});
    frames(1);
    // The environment is put back so that only the missing topic support can hold back the second
    // subscription. The count stays at 4 through both events.
    values["env"] = "QJX";
    push->setCanSubscribeToTopic(false);
    push->raiseLater({"registration:changed", ""});
    frames(1);
    EXPECT_EQ(push->calls().count("subscribeToTopic"), 4u);
}

TEST_F(MobilePushNotificationServiceTest, a_notification_payload_gives_the_record_and_a_source_only_where_none_exists) {
    struct Case {
        const char* payload;
        const char* preset;  // an earlier "kxSrc", or none
        const char* ticket;  // of the record, or none; "-" for no record
        const char* source;  // of the record
        const char* named;   // "kxSrc" afterwards
    };
    // Fields are taken from the data object when there is a data member, otherwise from the top
    // level. In the fifth row data is a string, so there is no record although a ticketId stands
    // beside it. Either field alone is enough for a record. In the fourth row the record says
    // push, but the earlier named value is left as it was.
    for (const Case& c : std::vector<Case>{
             {R"({"data": {"ticketId": "T1", "kxSrc": "s"}})", nullptr, "T1", "s", "s"},
             {R"({"ticketId": "T2"})", nullptr, "T2", nullptr, nullptr},
             {R"({"kxSrc": "mail"})", nullptr, nullptr, "mail", "mail"},
             {R"({"data": {"ticketId": "T3", "kxSrc": "push"}})", "adjust|__|c", "T3", "push", "adjust|__|c"},
             {R"({"data": "not an object", "ticketId": "T4"})", nullptr, "-", nullptr, nullptr},
             {R"({"title": "hello"})", nullptr, "-", nullptr, nullptr},
             {"not json {", nullptr, "-", nullptr, nullptr},
             {R"(["ticketId", "T5"])", nullptr, "-", nullptr, nullptr},
         }) {
        SCOPED_TRACE(c.payload);
        // Starts each row without a kxSrc. One left by the row before would count as an earlier
        // source and block the new one.
        values = {{"env", "QJX"}};
        if (c.preset) values["kxSrc"] = c.preset;
        push = std::make_shared<WatchedPush>(wiring());
        started();
        notify(c.payload);
        takeProblems();  // the fake reports a payload that is not JSON
        const auto& record = service->pushData();
        // A null ticket is turned into an empty text first, because a std::string must not be
        // built from a null pointer. Null then means a record without a ticket, and a dash means
        // no record at all.
        if (std::string(c.ticket ? c.ticket : "") == "-") {
            EXPECT_FALSE(record);
        } else {
            ASSERT_TRUE(record);
            EXPECT_EQ(record->ticketId, c.ticket ? std::optional<std::string>(c.ticket) : std::nullopt);
            EXPECT_EQ(record->kxSrc, c.source ? std::optional<std::string>(c.source) : std::nullopt);
            EXPECT_FALSE(record->hasBeenRewarded);
        }
        EXPECT_EQ(values.count("kxSrc") ? values["kxSrc"] : std::string("<none>"), c.named ? c.named : "<none>");
    }
}

TEST_F(MobilePushNotificationServiceTest, the_waiting_callback_takes_the_next_notification_and_a_claimed_ticket_is_not_handed_out_again) {
    started();
    // Only one callback waits at a time: two calls followed by a single notification bring a
    // single answer.
    service->getPushData([this](const std::shared_ptr<PushNotificationData>&) { answers.push_back(nullptr); });
    service->getPushData(recorder());
    EXPECT_TRUE(answers.empty()) << "nothing to hand out yet";
    notify(R"({"title": "no ticket"})");
    ASSERT_EQ(answers.size(), 1u) << "only the later callback, with no record";
    EXPECT_FALSE(answers[0]);
    push->raiseLater({"pushnotification:notification:selected", R"({"data": {"ticketId": "T1"}})"});
    frames(1);
    EXPECT_EQ(answers.size(), 1u) << "an answered callback is forgotten";
    ASSERT_TRUE(service->pushData()) << "a notification the player opens is taken in too";
    EXPECT_EQ(service->pushData()->ticketId, "T1");

    // At once while unrewarded; once claimed, the callback waits.
    service->getPushData(recorder());
    ASSERT_EQ(answers.size(), 2u);
    // Marks the ticket claimed on the very object the service handed out. The service sees the
    // mark, so the next getPushData waits for a notification and does not answer at once.
    answers[1]->hasBeenRewarded = true;
    service->getPushData(recorder());
    EXPECT_EQ(answers.size(), 2u);
    notify(R"({"data": {"ticketId": "T1"}})");
    ASSERT_EQ(answers.size(), 3u);
    // Compares pointers, not contents. Keeping the same object for T1 is what preserves the
    // claimed mark when the same notification arrives twice; a fresh record would make the ticket
    // look unclaimed. A waiting callback is answered even with a claimed record.
    EXPECT_EQ(answers[2], answers[1]) << "the same ticket keeps the claimed record";
    EXPECT_TRUE(answers[2]->hasBeenRewarded);

    service->getPushData(recorder());
    notify(R"({"data": {"ticketId": "T2"}})");
    ASSERT_EQ(answers.size(), 4u);
    EXPECT_EQ(answers[3]->ticketId, "T2");
    EXPECT_FALSE(answers[3]->hasBeenRewarded) << "another ticket makes a fresh record";
}

TEST_F(MobilePushNotificationServiceTest, the_token_report_posts_the_device_token_even_when_empty_and_reads_no_answer) {
    make();
    for (const char* token : {"dev-token-42", ""}) {
        push->setDeviceToken(token);
        // A refusal as the answer shows that the service ignores it: the event list must still be
        // empty at the end.
        bed.answerJson(R"({"status": "FAIL", "message": "whatever"})");
        service->reportToken();
        // These are the server bed's frames, which carry the request and its answer, not the
        // frames that deliver push events.
        for (int i = 0; i < 3; ++i) bed.frame();
    }
    ASSERT_EQ(bed.sentCount(), 2u);
    EXPECT_NE(bed.sentUrl(0).find("game.test/fcmtokens/"), std::string::npos) << bed.sentUrl(0);
    EXPECT_EQ(testing::formField(bed.sentBody(0), "fcmToken"), "dev-token-42");
    EXPECT_EQ(testing::formField(bed.sentBody(1), "fcmToken"), "");
    EXPECT_TRUE(bed.events.empty());
    EXPECT_EQ(service->token(), "");
}

TEST_F(MobilePushNotificationServiceTest, sending_follows_the_authorisation_status_and_the_settings_go_to_the_device) {
    make();
    for (const char* status : {"notDetermined", "denied", "authorised"}) {
        // The status is changed on the fake after the service was made, so canSend must ask the
        // device each time and not keep an earlier answer.
        push->setAuthorisationStatus(status);
        EXPECT_EQ(service->canSend(), std::string(status) == "authorised") << status;
        EXPECT_EQ(service->token(), "");
    }
    push->setCanOpenSettings(false);
    EXPECT_FALSE(service->canOpenSettings());
    push->setCanOpenSettings(true);
    EXPECT_TRUE(service->canOpenSettings());
    service->openSettings();
    EXPECT_EQ(push->calls().count("openSettings"), 1u);
}

TEST_F(MobilePushNotificationServiceTest, the_token_payloads_and_tickets_never_reach_the_log) {
    storage->setInt("pushNotesAllowed", 1);
    push->setPermissionGranted(true);
    // Each secret has its own text and enters by its own way: the token with the registration
    // event, the ticket and source in a good payload, and the last one in a payload that is not
    // JSON.
    push->script(FakePushNotifications::REGISTER,
                 {{"registration:register:success", "SECRET-TOKEN-7", 1, std::nullopt, std::nullopt, "SECRET-TOKEN-7"}});
    started();
    frames(2);
    notify(R"({"data": {"ticketId": "SECRET-TICKET-9", "kxSrc": "SECRET-SOURCE-3"}})");
    notify("SECRET-PAYLOAD-5 {");
    push->setAuthorisationStatus("authorised");
    for (const char* event : {"authorisation:changed", "registration:error", "pushnotification:action",
                              "pushnotification:group:selected"}) {
        push->raiseLater({event, R"({"token": "SECRET-TOKEN-8"})"});
    }
    frames(1);
    takeProblems();
    // The log may name the event and, for an authorisation change, its status. An error event is
    // logged without a status, as checked below.
    EXPECT_TRUE(bed.log->mentions("authorisation:changed, status authorised")) << "the states are logged";
    EXPECT_TRUE(bed.log->mentions("pushnotification:group:selected"));
    EXPECT_FALSE(bed.log->mentions("registration:error, status"));
    bed.answerJson(R"({"status": "OK"})");
    service->reportToken();
    for (int i = 0; i < 3; ++i) bed.frame();
    // An empty log would pass the search below without proving anything.
    ASSERT_FALSE(bed.log->lines.empty()) << "the service does log its events";
    // The texts are cut before their numbers, so one entry finds both SECRET-TOKEN-7 and
    // SECRET-TOKEN-8.
    for (const char* secret : {"SECRET-TOKEN", "SECRET-TICKET", "SECRET-SOURCE", "SECRET-PAYLOAD"}) {
        EXPECT_FALSE(bed.log->mentions(secret)) << secret;
        for (const std::string& line : bed.trace.lines()) EXPECT_EQ(line.find(secret), std::string::npos) << line;
        for (const auto& report : bed.errors->reports) EXPECT_EQ(report.message.find(secret), std::string::npos);
    }
}

}  // namespace
}  // namespace lumi
