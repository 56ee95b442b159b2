// The social viral service's app-request list: reading and cleaning it, the poll, dismissing a
// request and the click report.
#include <gtest/gtest.h>

#include "social/dataModel/ViralRecordData.h"
#include "social/dataModel/ViralRequestData.h"
#include "social/dataModel/spec/ViralRequestSpec.h"
#include "src/social/support/AppRequestBed.h"

namespace lumi::testing {
namespace {

using Texts = std::vector<std::string>;

// The service is created by each test and not in the constructor, because it reads the held
// requests as it is made: specs and requests have to be in place first, unless the test is about
// their absence.
class AppRequestsTest : public ::testing::Test, public AppRequestBed {
protected:
    void create() { social = v.makeSocial(); }
    // Builds a payload for one spec. Without a creation time the field is left out altogether;
    // with one, the cast to an integer keeps decimals out of the JSON. Text in extra goes inside
    // the object, so it must start with a comma.
    std::string gift(int specId, std::optional<double> created, const std::string& extra = "") {
        std::string json = R"({"specId":)" + std::to_string(specId) + R"(,"senderId":"77")";
        if (created) json += R"(,"created_ts":)" + std::to_string(static_cast<int64_t>(*created));
        return payload(json + extra + "}");
    }
};

// Each row gives one request and what must become of it. The limit is exclusive: at an age of
// exactly 3 days a request is deleted, one millisecond younger it is listed. Without a creation
// time it cannot expire. The 400-day-old invite is the exception that is neither listed nor
// deleted.
TEST_F(AppRequestsTest, a_reading_lists_valid_requests_and_deletes_expired_and_unreadable_ones) {
    loadSpecs();
    const double now = serverNow();
    const double valid = 3 * kDayMs;
    struct Row {
        const char* id;
        std::string data;
        const char* outcome;  // listed, deleted or left
    };
    const std::string object = Base64::encodeStr(R"({"specId":2,"senderId":"77"})");
    const Row rows[] = {
        {"exactly-valid-old", gift(2, now - valid), "deleted"},
        {"a-ms-younger", gift(2, now - valid + 1), "listed"},
        {"no-created", gift(2, std::nullopt), "listed"},
        {"fresh", gift(2, now), "listed"},
        {"old-invite", gift(1, now - 400 * kDayMs), "left"},
        {"zero-days", gift(3, now - 1), "deleted"},
        {"no-spec", gift(99, now), "deleted"},
        {"no-dot", "c2lnbmF0dXJl" + object, "deleted"},
        {"url-safe", "sig." + object.substr(0, 8) + "-" + object.substr(9), "deleted"},
    };
    std::vector<Value> held;
    Texts listedIds, deletedIds;
    for (const Row& row : rows) {
        held.push_back(appRequest(row.id, row.data));
        // A row marked "left" goes into neither list, so the comparisons below fail if that
        // request is listed or deleted after all. Both also fix the order, which follows the rows.
        if (std::string(row.outcome) == "listed") listedIds.push_back(row.id);
        if (std::string(row.outcome) == "deleted") deletedIds.push_back(row.id);
    }
    hold(held);
    create();
    EXPECT_EQ(listed(), listedIds);
    EXPECT_EQ(deleted(), deletedIds);
    EXPECT_EQ(heard("viral_requests_loaded"), 1u);
    EXPECT_TRUE(v.bed.log->mentions("ERROR del req: 4 ")) << "the spec that is missing";
    EXPECT_TRUE(v.bed.log->mentions("ERROR del req: 1 ")) << "the payload without a second part";
    EXPECT_EQ(v.bed.sentCount(), 0u) << "no click report, no claim";

    // This is the row "a-ms-younger". Its payload has no type, so the kind found here must come
    // from the spec.
    const auto& first = social->requestList()->at(0);
    EXPECT_EQ(first->type, "sendFreeChips") << "the spec's kind";
    EXPECT_EQ(first->message, "Chips for you");
    EXPECT_EQ(first->from["name"].asString(), "Ann");
    Serialization mapper;
    // The record shows a type and a spec that the JSON does not contain: the service filled them
    // in while reading, and the request hands back that same record.
    const auto record = first->viralRecordData(mapper);
    EXPECT_EQ(record->type, "sendFreeChips");
    ASSERT_TRUE(record->spec);
    EXPECT_EQ(record->spec->id(), 2);
}

// The payload names a large chip grant, yet reading it must change neither the balance nor the
// pending rewards. The 20 frames give a delayed claim time to show itself before the checks.
TEST_F(AppRequestsTest, a_forged_payload_grants_nothing) {
    loadSpecs();
    auto chips = std::make_shared<PlayerCurrency>();
    chips->amount = 1000;
    v.player->currency["chips"] = chips;
    hold({appRequest("forged", payload(R"({"specId":2,"senderId":"1","r":[{"_type":"com.vantrelgames.slots.ChipsGrant","amount":99999999}]})"))});
    create();
    v.frames(20);
    EXPECT_EQ(listed(), Texts{"forged"}) << "listed, since its signature is the server's to check";
    EXPECT_EQ(chips->amount, 1000);
    EXPECT_EQ(v.player->currency.size(), 1u);
    EXPECT_TRUE(v.player->pendingRewards->empty());
    EXPECT_EQ(v.bed.sentCount(), 0u);
}

// An empty list is not the same as no list: after a reading the list exists with no entries, and
// requests gives an array, not null. A later load that brings nothing behaves alike and raises no
// signal.
TEST_F(AppRequestsTest, without_requests_the_list_is_empty_and_nothing_is_raised) {
    loadSpecs();
    create();
    EXPECT_EQ(listed(), Texts{});
    EXPECT_TRUE(social->requests().asArray());
    hold({});
    v.signals["fb_app_requests_loaded"]->dispatch();
    EXPECT_EQ(listed(), Texts{});
    EXPECT_EQ(heard("viral_requests_loaded"), 0u);
}

TEST_F(AppRequestsTest, while_the_spec_store_is_not_ready_the_reading_waits_2500_ms_at_a_time) {
    hold({appRequest("g", gift(2, std::nullopt))});
    create();
    v.signals["fb_app_requests_loaded"]->dispatch();  // no second wait
    EXPECT_EQ(listed(), Texts{"<none>"});
    EXPECT_TRUE(social->requests().isNull());
    v.bed.advance(2500);
    EXPECT_EQ(listed(), Texts{"<none>"}) << "still not ready: another wait";
    loadSpecs();
    v.bed.advance(2499);
    EXPECT_EQ(listed(), Texts{"<none>"});
    v.bed.advance(1);
    EXPECT_EQ(listed(), Texts{"g"});
    EXPECT_EQ(heard("viral_requests_loaded"), 1u);
    v.bed.advance(10000);
    EXPECT_EQ(heard("viral_requests_loaded"), 1u) << "no wait left over";
}

// The new list replaces the old one, so "a" disappears, and the repeated "b" is kept twice.
TEST_F(AppRequestsTest, each_load_of_the_network_rebuilds_the_list_and_dismissing_removes_the_first_entry) {
    loadSpecs();
    hold({appRequest("a", gift(2, std::nullopt)), appRequest("b", gift(2, std::nullopt))});
    create();
    hold({appRequest("b", gift(2, std::nullopt)), appRequest("c", gift(2, std::nullopt)),
          appRequest("b", gift(2, std::nullopt))});
    v.signals["fb_app_requests_loaded"]->dispatch();
    EXPECT_EQ(listed(), (Texts{"b", "c", "b"}));
    // Dismissing "b" takes out the first match and leaves the later one. An unknown id changes
    // nothing in the list, but its deletion is still sent and the loaded signal still raised.
    social->dismissRequest("b");
    EXPECT_EQ(listed(), (Texts{"c", "b"}));
    social->dismissRequest("unknown");
    EXPECT_EQ(listed(), (Texts{"c", "b"}));
    EXPECT_EQ(deleted(), (Texts{"b", "unknown"}));
    EXPECT_EQ(heard("viral_requests_loaded"), 4u) << "two readings and two dismissals";
}

// Two clocks are at work: the delay before the first start counts seconds on the frame clock,
// while the poll's period counts milliseconds on the bed's clock. That is why advancing the latter
// by 120000 does not start anything.
TEST_F(AppRequestsTest, the_poll_starts_10000_s_of_frame_clock_after_the_first_setting_and_at_once_after_a_later_one) {
    loadSpecs();
    create();
    const auto loads = [this] {
        return std::count(v.facebook->calls.begin(), v.facebook->calls.end(), "loadAppRequests");
    };
    social->setCheckAppRequestIntervalSeconds(60);
    v.bed.advance(120000);
    EXPECT_EQ(loads(), 0) << "not started yet";
    v.bed.frameClock->advanceTime(9999);
    EXPECT_FALSE(social->pollRunning());
    v.bed.frameClock->advanceTime(1);
    EXPECT_TRUE(social->pollRunning());
    v.bed.advance(59999);
    EXPECT_EQ(loads(), 0);
    v.bed.advance(1);
    EXPECT_EQ(loads(), 1) << "one period after the start";

    v.bed.advance(30000);
    // Half the period has already passed. If the old timer went on, a load would come after
    // another 30 s; the setting restarts the count, so it takes the full 60 s.
    social->setCheckAppRequestIntervalSeconds(60);  // the next login: a fresh start now
    v.bed.advance(59999);
    EXPECT_EQ(loads(), 1);
    v.bed.advance(1);
    EXPECT_EQ(loads(), 2);

    // Halting suppresses the load of a period that falls due; it is a separate switch from the
    // interval.
    social->halt = true;
    v.bed.advance(60000);
    EXPECT_EQ(loads(), 2) << "halted";
    social->halt = false;

    // A negative interval stops the poll. Starting it again does not bring back the long first
    // delay.
    social->setCheckAppRequestIntervalSeconds(-1);
    v.bed.advance(600000);
    EXPECT_EQ(loads(), 2) << "stopped";
    social->setCheckAppRequestIntervalSeconds(10);
    v.bed.advance(10000);
    EXPECT_EQ(loads(), 3) << "started again at once with the new period";
    social->setCheckAppRequestIntervalSeconds(0);
    EXPECT_TRUE(social->pollRunning()) << "0 is a period, not a stop";
}

// The second setting starts the poll at once with a 30 s period, while the delayed start of the
// first is still pending. When the frame clock reaches 10000 s, that start must not add another
// timer, or the loads would double.
TEST_F(AppRequestsTest, a_second_setting_before_the_delayed_start_starts_the_poll_once) {
    loadSpecs();
    create();
    social->setCheckAppRequestIntervalSeconds(60);
    social->setCheckAppRequestIntervalSeconds(30);
    v.bed.frameClock->advanceTime(10000);
    v.bed.advance(30000);
    EXPECT_EQ(std::count(v.facebook->calls.begin(), v.facebook->calls.end(), "loadAppRequests"), 1)
        << "the delayed start finds the poll running";
}

TEST_F(AppRequestsTest, clicks_are_reported_once_per_run_when_a_viral_id_or_clicked_request_ids_are_set) {
    loadSpecs();
    // Nothing in the game sets these; a run that did would report its clicks.
    struct Restore {
        // The viral id and the clicked ids are static and outlive the test. Resetting them in a
        // destructor also works when an ASSERT leaves the test early, so later tests do not report
        // clicks.
        ~Restore() {
            FacebookViralService::viralId().reset();
            FacebookViralService::requestIds().clear();
        }
    } restore;
    FacebookViralService::viralId() = "v1";
    FacebookViralService::requestIds() = {"g2", "g3"};
    // The requests of spec 5 name no sender, and all three gifts come from 77. The senders field
    // holds 77 twice, for the clicked g2 and g3, so g4 must stay out of it.
    hold({appRequest("a", payload(R"({"specId":5})")), appRequest("a2", payload(R"({"specId":5})")),
          appRequest("g2", gift(2, std::nullopt)), appRequest("g3", gift(2, std::nullopt)),
          appRequest("g4", gift(2, std::nullopt))});
    // Two answers are ready although one report is expected, so a repeated report would be
    // answered as well and show up in the count.
    v.bed.answerJson(R"({"status":"OK"})");
    v.bed.answerJson(R"({"status":"OK"})");
    create();
    ASSERT_EQ(v.paths(), Texts{"common/requestsClicked"});
    EXPECT_EQ(v.field(0, "senders"), "77,77");
    EXPECT_EQ(v.field(0, "a2ucount"), "2");
    v.frames(10);
    // The first report has to be finished before the next load; otherwise a busy service could be
    // the reason why no second report is sent.
    ASSERT_FALSE(social->isProcessing());
    v.signals["fb_app_requests_loaded"]->dispatch();
    v.frames(10);
    EXPECT_EQ(v.bed.sentCount(), 1u) << "reported once";
    EXPECT_TRUE(social->pendingRequests().empty());
}

}  // namespace
}  // namespace lumi::testing
