// The social viral service's gift limits, the gifts the server made of app requests, and the
// answers that bring tracking records.
#include <gtest/gtest.h>

#include "server/dataModel/ViralRequestPendingReward.h"
#include "server/dataModel/ViralRequestTrackingRecord.h"
#include "src/social/support/AppRequestBed.h"

namespace lumi::testing {
namespace {

using Texts = std::vector<std::string>;
using Records = std::vector<std::shared_ptr<ViralRequestTrackingRecord>>;

// Specs give their windows in minutes while timestamps are in milliseconds, so a window of 60 ends
// 60 * 60000 = 3600000 ms after a record's timestamp.
constexpr double kMinute = 60000;

// Each test starts with a new service over freshly loaded specs. A later call of limits() reloads
// the specs underneath that same service, so the tests rely on the service looking the spec up
// when it works out its figures and not keeping the numbers it saw at creation.
class GiftLimitsTest : public ::testing::Test, public AppRequestBed {
protected:
    GiftLimitsTest() {
        loadSpecs();
        social = v.makeSocial();
    }
    // Windows are in minutes. Spec 3 is listed as accumulative, which makes records of spec 3 use
    // up the same limits as records of spec 2.
    void limits(int accepts, int acceptWindow, int sends, int sendWindow) {
        loadSpecs(R"("numberAccepts":)" + std::to_string(accepts) + R"(,"minutesAccepts":)" + std::to_string(acceptWindow) +
                  R"(,"numberSends":)" + std::to_string(sends) + R"(,"minutesSends":)" + std::to_string(sendWindow) +
                  R"(,"accumulativeSpecs":[3])");
    }
    // Ages count back from deviceNow(), so a larger age is an older record. An age of nullopt
    // leaves the timestamp unset, and a NaN for numRequests plays the part of a missing count.
    std::shared_ptr<ViralRequestTrackingRecord> record(const std::string& id, std::optional<double> ageMs,
                                                       double numRequests = 1, double specId = 2) const {
        auto r = std::make_shared<ViralRequestTrackingRecord>();
        r->id = id;
        if (ageMs) r->timestamp = Date{deviceNow() - *ageMs};
        r->numRequests = numRequests;
        r->specId = specId;
        return r;
    }
    // Comparing ids checks which records were kept and also their order. A null entry shows as
    // "null" and a record without an id as "?", so neither can crash the comparison.
    static Texts ids(const Records& records) {
        Texts out;
        for (const auto& r : records) out.push_back(r ? r->id.value_or("?") : "null");
        return out;
    }
    // The JSON twin of record(), with the same count of 1 and spec 2. The cast writes the
    // timestamp as whole milliseconds without a decimal part.
    std::string trackingJson(const std::string& id, double ageMs, const std::string& extra = "") const {
        return R"({"id":")" + id + R"(","timestamp":)" + std::to_string(static_cast<int64_t>(deviceNow() - ageMs)) +
               R"(,"numRequests":1,"specId":2)" + extra + "}";
    }
};

// One call of setViralTrackingRecords() does two things to the list: it removes counted records
// whose window is over and works out the figures from the rest. Each row checks both, along with
// the number of reported errors.
TEST_F(GiftLimitsTest, records_count_within_their_window_and_expire_at_its_end) {
    const double hour = 60 * kMinute;
    struct Row {
        const char* name;
        int limit;
        int window;
        Records records;
        int left;
        // Milliseconds relative to deviceNow(); nullopt means no next time at all. It is negative
        // for a window of 0, where the expected time lies in the past.
        std::optional<double> nextFromNow;
        Texts kept;
        std::size_t reports = 0;
    };
    // Left is the limit minus the summed numRequests of counted records, not minus their number:
    // with a limit of 5, "a" (1) and "b" (2) leave 2. The next time is the earliest timestamp plus
    // the window: "b" is 30 minutes old, so it ends 30 minutes from now, before "a" with its 50. A
    // record exactly 60 minutes old is already gone, while one a millisecond younger still counts
    // and ends in 1 ms. Skipped records stay in the list.
    const Row rows[] = {
        {"an empty list", 5, 60, {}, 5, std::nullopt, {}},
        {"exactly one window old expires, a moment younger counts",
         5, 60, {record("old", hour), record("young", hour - 1)}, 4, 1.0, {"young"}},
        {"the earliest end is the next time",
         5, 60, {record("a", 10 * kMinute), record("b", 30 * kMinute, 2)}, 2, 30 * kMinute, {"a", "b"}},
        {"a window of 0 counts every record and the next time is the earliest timestamp",
         5, 0, {record("a", 5 * kMinute), record("b", 100000 * kMinute)}, 3, -100000 * kMinute, {"a", "b"}},
        {"other specs are neither counted nor removed, accumulative ones are",
         5, 60, {record("other", 2 * hour, 1, 7), record("acc", kMinute, 2, 3), record("old acc", hour + kMinute, 1, 3)},
         3, 59 * kMinute, {"other", "acc"}},
        {"more used than allowed leaves a negative figure", 2, 60, {record("a", kMinute, 3)}, -1, 59 * kMinute, {"a"}},
        {"a record without a timestamp or count is skipped and reported",
         5, 60, {record("no time", std::nullopt), record("no count", kMinute, std::nan("")), record("ok", kMinute)},
         4, 59 * kMinute, {"no time", "no count", "ok"}, 2},
        {"nothing counted gives no next time", 5, 60, {record("other", kMinute, 1, 7)}, 5, std::nullopt, {"other"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        limits(row.limit, row.window, 0, 0);
        // Reports pile up on the bed, so without this a row would also count the errors of the
        // rows before it.
        v.bed.errors->reports.clear();
        v.player->acceptRequestTrackingRecords = row.records;
        social->setViralTrackingRecords();
        EXPECT_EQ(social->acceptRequestActionsLeft(), row.left);
        // Fatal on purpose: the next lines dereference the optional, which must hold a value
        // whenever the row expects one.
        ASSERT_EQ(social->nextAcceptTime().has_value(), row.nextFromNow.has_value());
        if (row.nextFromNow) {
            // An exact comparison of doubles, which holds only because deviceNow() gives the same
            // value here as when the rows were built.
            EXPECT_EQ(social->nextAcceptTime()->ms, deviceNow() + *row.nextFromNow);
        }
        EXPECT_EQ(ids(v.player->acceptRequestTrackingRecords), row.kept);
        EXPECT_EQ(v.bed.errors->reports.size(), row.reports);
    }
}

// The same 31-minute-old record "s" sits in both lists to show that each list has its own window.
// It is past the send window of 30 and removed, leaving 3 - 1 = 2 sends with "t" ending in 30 - 10
// = 20 minutes. In the accept window of 600 it still counts, leaving 5 - 1 = 4 and ending in 569
// minutes.
TEST_F(GiftLimitsTest, the_send_figures_take_the_send_limit_and_window_of_spec_2) {
    limits(5, 600, 3, 30);
    v.player->sendRequestTrackingRecords = {record("s", 31 * kMinute), record("t", 10 * kMinute)};
    v.player->acceptRequestTrackingRecords = {record("s", 31 * kMinute)};
    social->setViralTrackingRecords();
    EXPECT_EQ(social->sendRequestActionsLeft(), 2);
    EXPECT_EQ(social->nextSendTime()->ms, deviceNow() + 20 * kMinute);
    EXPECT_EQ(ids(v.player->sendRequestTrackingRecords), Texts{"t"});
    EXPECT_EQ(social->acceptRequestActionsLeft(), 4);
    EXPECT_EQ(social->nextAcceptTime()->ms, deviceNow() + (600 - 31) * kMinute);
}

// The first calculation sets accepts to 5 - 1 = 4 and sends to 3. With the specs emptied, the
// second has two accept records, which would give 3 under the old limit, so a 4 shows that the
// figure was left alone.
TEST_F(GiftLimitsTest, without_spec_2_the_figures_stay_and_a_client_error_is_reported) {
    limits(5, 60, 3, 30);
    v.player->acceptRequestTrackingRecords = {record("a", kMinute)};
    social->setViralTrackingRecords();
    store->specs.initialize(SpecStoreFixture::json("[]"));
    v.player->acceptRequestTrackingRecords = {record("a", kMinute), record("b", kMinute)};
    EXPECT_NO_THROW(social->setViralTrackingRecords());
    EXPECT_EQ(social->acceptRequestActionsLeft(), 4);
    EXPECT_EQ(social->sendRequestActionsLeft(), 3);
    EXPECT_FALSE(v.bed.errors->reports.empty());
}

// The steps share one inbox and one hook counter, so every expected value is a running total.
// Order matters: a step's gifts are judged against what the earlier steps already put in the
// inbox.
TEST_F(GiftLimitsTest, gifts_of_app_requests_join_the_inbox_once_and_call_the_hook) {
    int firstHook = 0, hook = 0;
    social->setViralPendingRewardsCallback([&](const std::vector<Value>&) { ++firstHook; });
    // Only one callback is held at a time; setting this one drops the first, which must then stay
    // at zero calls.
    social->setViralPendingRewardsCallback([&](const std::vector<Value>&) { ++hook; });
    const auto gift = [](int created) {
        return R"({"_type":"com.vantrelgames.social.ViralRequestPendingReward","giftBack":true,"created":)" +
               std::to_string(created) + "}";
    };
    // The created times serve as the gifts' names. Every gift that gets in must carry one, since
    // it is dereferenced unchecked.
    const auto inbox = [this] {
        Texts created;
        for (const auto& reward : *v.player->pendingRewards) {
            created.push_back(std::to_string(static_cast<int64_t>(reward->created->ms)));
        }
        return created;
    };
    struct Step {
        std::string player;
        Texts inbox;
        int hooks;
        std::size_t reports = 0;
    };
    // In the third step the reward of another type is passed over, and two new gifts cause a
    // single hook call. The fourth repeats 333, so nothing joins and the hook stays silent. In the
    // last, 444 joins before the unreadable gift and still earns a hook call, while 555 behind it
    // is never reached.
    const Step steps[] = {
        {"{}", {}, 0},
        {R"({"pendingRewards":[]})", {}, 0},
        {R"({"pendingRewards":[)" + gift(111) + R"(,{"_type":"com.vantrelgames.common.RateAppPendingAward","created":222},)" +
             gift(333) + "]}",
         {"111", "333"}, 1},
        {R"({"pendingRewards":[)" + gift(333) + "]}", {"111", "333"}, 1},
        // A gift that cannot be read ends the check; what came before it stays.
        {R"({"pendingRewards":[)" + gift(444) +
             R"(,{"_type":"com.vantrelgames.social.ViralRequestPendingReward","created":"soon"},)" + gift(555) + "]}",
         {"111", "333", "444"}, 2, 1},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.player);
        EXPECT_NO_THROW(social->checkViralRequests(SpecStoreFixture::json(step.player)));
        EXPECT_EQ(inbox(), step.inbox);
        EXPECT_EQ(hook, step.hooks);
        EXPECT_EQ(v.bed.errors->reports.size(), step.reports);
    }
    EXPECT_EQ(firstHook, 0) << "replaced";
    // The inbox holds a more general type, so the cast proves that the gift was built as its own
    // class and that giftBack survived the reading.
    auto held = std::dynamic_pointer_cast<ViralRequestPendingReward>(v.player->pendingRewards->at(0));
    ASSERT_TRUE(held);
    EXPECT_TRUE(held->giftBack);
    social->removeViralPendingRewardsCallback();
    // With the callback removed a new gift must still be accepted without a call, so the counter
    // stays at 2.
    social->checkViralRequests(SpecStoreFixture::json(R"({"pendingRewards":[)" + gift(666) + "]}"));
    EXPECT_EQ(hook, 2);
}

// The cases build on each other, as the accept list is never reset between them. Starting from
// "held", the left figure falls by one for each record added: 5 - 2 = 3 after t1, 2 after t0 and 1
// after t2.
TEST_F(GiftLimitsTest, an_accept_request_answer_adds_new_tracking_records_and_answers_with_the_accept_list) {
    limits(5, 60, 3, 30);
    v.player->acceptRequestTrackingRecords = {record("held", kMinute)};
    struct Case {
        std::string answer;
        Texts kept;
        int left;
        const char* outcome;
        const char* logged;
    };
    // A record whose id is already held is not added twice. An unreadable record ends the reading,
    // so t2 is kept and t4 is lost, yet the request still counts as a success because only its
    // tracking part failed. An answer that is no JSON at all goes to the failure callback and
    // leaves both list and figure unchanged.
    const Case cases[] = {
        {R"({"trackingRecords":[)" + trackingJson("t1", kMinute) + "," + trackingJson("held", kMinute) +
             R"(],"acceptList":["r1"]})",
         {"held", "t1"}, 3, "success accept", nullptr},
        {R"({"trackingRecords":[)" + trackingJson("t0", kMinute) + R"(],"acceptList":[]})", {"held", "t1", "t0"}, 2,
         "success accept", nullptr},
        {R"({"trackingRecords":[)" + trackingJson("t2", kMinute) + R"(,{"id":"t3","timestamp":"later"},)" +
             trackingJson("t4", kMinute) + R"(],"acceptList":[]})",
         {"held", "t1", "t0", "t2"}, 1, "success accept",
         "ERROR AppRequest Error: Something went wrong when trying to deserialize the tracking records from accepting a gift."},
        {"oops", {"held", "t1", "t0", "t2"}, 1, "failure accept",
         "FacebookViralService::processAcceptRequest encountered an Exception: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        v.bed.events.clear();
        v.bed.log->lines.clear();
        v.bed.answerJson(c.answer);
        social->acceptRequests({}, v.bed.success("accept"), v.bed.failure("accept"));
        v.frames(10);
        EXPECT_EQ(ids(v.player->acceptRequestTrackingRecords), c.kept);
        EXPECT_EQ(social->acceptRequestActionsLeft(), c.left);
        // The loaded event comes before the callback, and it is sent on failure as well.
        EXPECT_EQ(v.bed.events, (Texts{"viral_requests_loaded", c.outcome}));
        if (c.logged) {
            EXPECT_TRUE(v.bed.log->mentions(c.logged));
        } else {
            EXPECT_FALSE(v.bed.log->mentions("ERROR"));
        }
    }
}

TEST_F(GiftLimitsTest, an_accept_request_answer_passes_its_accept_list_to_success) {
    v.bed.answerJson(R"({"acceptList":[{"result":"SUCCESS"}]})");
    social->acceptRequests({}, v.bed.success("accept"));
    v.frames(10);
    ASSERT_EQ(v.bed.successArgs.size(), 1u);
    EXPECT_EQ(json::write(v.bed.successArgs[0][0]), R"([{"result":"SUCCESS"}])");
}

// Here the figures are taken from the answer and not calculated: two send records under a limit of
// 3 would leave 1, but the answer's 7 is stored. A list or figure absent from the answer keeps its
// earlier value, while an empty list that is present clears the old one.
TEST_F(GiftLimitsTest, a_tracking_records_answer_replaces_the_lists_present_and_stores_the_figures) {
    limits(5, 60, 3, 30);
    v.player->sendRequestTrackingRecords = {record("s0", kMinute)};
    v.player->acceptRequestTrackingRecords = {record("a0", kMinute)};
    social->setViralTrackingRecords();
    const auto nextSend = social->nextSendTime();
    ASSERT_TRUE(nextSend);
    struct Case {
        std::string answer;
        Texts sends;
        Texts accepts;
        int sendLeft;
        int acceptLeft;
    };
    // A fraction such as 2.5 or a number in quotes is stored as 0, whereas a negative whole number
    // is stored as it stands.
    const Case cases[] = {
        {R"({"status":"OK","sendRequestTrackingRecords":[)" + trackingJson("s1", 0) + "," + trackingJson("s2", 0) +
             R"(],"sendRequestActionsLeft":7,"acceptRequestActionsLeft":2.5})",
         {"s1", "s2"}, {"a0"}, 7, 0},
        {R"({"status":"OK","acceptRequestTrackingRecords":[],"acceptRequestActionsLeft":"4"})", {"s1", "s2"}, {}, 7, 0},
        {R"({"status":"OK","acceptRequestActionsLeft":-2})", {"s1", "s2"}, {}, 7, -2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        v.bed.answerJson(c.answer);
        social->getViralTrackingRecords();
        v.frames(10);
        EXPECT_EQ(ids(v.player->sendRequestTrackingRecords), c.sends);
        EXPECT_EQ(ids(v.player->acceptRequestTrackingRecords), c.accepts);
        EXPECT_EQ(social->sendRequestActionsLeft(), c.sendLeft);
        EXPECT_EQ(social->acceptRequestActionsLeft(), c.acceptLeft);
        // The time still belongs to s0, 30 - 1 = 29 minutes from now. A new calculation over s1
        // and s2, both of age 0, would have moved it to 30.
        EXPECT_EQ(social->nextSendTime(), nextSend) << "not worked out again";
    }
}

}  // namespace
}  // namespace lumi::testing
