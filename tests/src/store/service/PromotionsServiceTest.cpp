/*
 * Feeds JSON answers to a PromotionsService and checks what its popup and persistent lists hold
 * afterwards, when the updated signal fires, how triggers pick promotions, and what a reported
 * purchase sends. Answers go in either directly through process() or as the test bed's scripted
 * reply to a request. Results are read from the two lists, the dispatch counter and the bed's
 * record of requests. The checks on end dates move the bed's clock instead of waiting.
 */
#include "store/service/PromotionsService.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/signals/BaseSignal.h"
#include "server/dataModel/GameReference.h"
#include "server/model/PlayerModel.h"
#include "src/server/support/ServiceTestBed.h"
#include "store/util/StoreClasses.h"

using namespace lumi;
using lumi::testing::ServiceTestBed;

namespace {

class PromotionsServiceTest : public ::testing::Test {
protected:
    PromotionsServiceTest() {
        // The members are already built here, but no answer has been processed yet, so the classes
        // are known before the first promotion is mapped.
        registerStoreClasses(ClassRegistry::shared());
        // Counts dispatches of the signal rather than of one service, so a service that a test
        // builds itself on the same signal is counted too.
        updated->add([this](const ValueList&) { ++dispatches; });
    }

    // An answer as the services hand it on.
    static Value answer(std::string_view text) { return json::parse(text).value; }
    void process(std::string_view text) { service.processPromotions(answer(text)); }

    // Keeps the order of the list, so comparisons against it check the order as well as the
    // content.
    static std::vector<double> ids(const PromotionsService::Promotions& list) {
        std::vector<double> out;
        for (const auto& p : list) out.push_back(p->id);
        return out;
    }

    // The order of these members matters: the service is built from the bed, the player and the
    // signal, and is destroyed before them.
    ServiceTestBed bed;
    std::shared_ptr<PlayerModel> player = std::make_shared<PlayerModel>();
    std::shared_ptr<BaseSignal> updated = std::make_shared<BaseSignal>("PromotionsUpdatedSignal");
    PromotionsService service{bed.dependencies(), player, updated};
    int dispatches = 0;
};

// The starting state of several tests: popup 1 and persistent 2, one entry in each list.
constexpr std::string_view kTwo = R"({"activePromotions": [
    {"id": 1, "promotionType": "popup", "showConditions": {"triggers": ["deals"], "showEvery": 3}},
    {"id": 2, "promotionType": "persistent", "showConditions": {"triggers": ["login"]}}]})";

}  // namespace

TEST_F(PromotionsServiceTest, new_promotions_join_the_list_of_their_type_ready_to_show) {
    Value first = answer(kTwo);
    service.processPromotions(first);
    EXPECT_EQ(ids(service.popupPromotions()), std::vector<double>{1});
    EXPECT_EQ(ids(service.persistentPromotions()), std::vector<double>{2});
    // The count starts at showEvery, here 3, rather than at zero, which makes a new promotion due
    // at once.
    EXPECT_EQ(service.popupPromotions()[0]->showCount, 3);
    EXPECT_EQ(dispatches, 1);
    // The key is taken out: a second reader of the same answer merges nothing.
    EXPECT_FALSE(first.asObject()->has("activePromotions"));
    service.processPromotions(first);
    EXPECT_EQ(dispatches, 1);

    // Ids 1 and 2 are already held, so only 3 and 4 are new. They are appended behind the kept 1,
    // giving 1, 3, 4 although the answer lists 3 first, and both together cause a single dispatch.
    process(R"({"activePromotions": [{"id": 3, "promotionType": "popup", "showConditions": {}},
        {"id": 1, "promotionType": "popup"}, {"id": 4, "promotionType": "popup"}, {"id": 2, "promotionType": "persistent"}]})");
    EXPECT_EQ(ids(service.popupPromotions()), (std::vector<double>{1, 3, 4}));
    EXPECT_EQ(dispatches, 2);
}

TEST_F(PromotionsServiceTest, kept_promotions_keep_their_state_and_removals_alone_do_not_dispatch) {
    process(kTwo);
    auto kept = service.popupPromotions()[0];
    // Changes made on the held object, which would be lost if the next answer replaced it or wrote
    // over its fields.
    kept->showCount = 1;
    kept->endDate = Date{5000};
    process(R"({"activePromotions": [
        {"id": 1, "promotionType": "popup", "name": "new copy", "showConditions": {"showEvery": 9}},
        {"id": 2, "promotionType": "persistent"}]})");
    EXPECT_EQ(dispatches, 1) << "the same ids again";
    ASSERT_EQ(service.popupPromotions().size(), 1u);
    EXPECT_EQ(service.popupPromotions()[0], kept);
    EXPECT_EQ(kept->showCount, 1);
    EXPECT_EQ(kept->endDate->ms, 5000);
    EXPECT_EQ(kept->name, "");

    // Popup 1 is missing from this answer and is dropped. Nothing is added, so the counter stays
    // at 1.
    process(R"({"activePromotions": [{"id": 2, "promotionType": "persistent"}]})");
    EXPECT_TRUE(service.popupPromotions().empty());
    EXPECT_EQ(ids(service.persistentPromotions()), std::vector<double>{2});
    EXPECT_EQ(dispatches, 1);
}

TEST_F(PromotionsServiceTest, what_an_answer_carries_decides_what_changes) {
    // Each row gives an answer and the list sizes and dispatches expected after it, starting from
    // one popup and one persistent promotion. Without an array under the key the lists stay as
    // they were. An empty array empties both and does dispatch, unlike an array whose elements all
    // fail to map. In the last row persistent 2 is removed and popup 1 was already held, so there
    // is no dispatch.
    struct Case {
        const char* answer;
        std::size_t popups, persistent;
        int dispatches;
    };
    for (const Case& c : std::vector<Case>{
             {R"({"activePromotions": []})", 0, 0, 1},
             {R"({"status": "OK"})", 1, 1, 0},
             {R"({"activePromotions": {"id": 5}})", 1, 1, 0},
             {R"({"activePromotions": null})", 1, 1, 0},
             {R"("activePromotions")", 1, 1, 0},
             {R"(7)", 1, 1, 0},
             // Every element fails to map: both lists are emptied, nothing is added, no dispatch.
             {R"({"activePromotions": [3, "x", [1]]})", 0, 0, 0},
             // Only the known kinds are kept; a bad element is left out, the rest counts.
             {R"({"activePromotions": [{"id": 9, "promotionType": "banner"}, 4, {"id": 1, "promotionType": "popup"}]})", 1, 0, 0},
         }) {
        PromotionsService fresh{bed.dependencies(), player, updated};
        fresh.processPromotions(answer(kTwo));
        // Discards the dispatch caused by loading the starting state, so that only the answer of
        // the row is counted.
        dispatches = 0;
        fresh.processPromotions(answer(c.answer));
        EXPECT_EQ(fresh.popupPromotions().size(), c.popups) << c.answer;
        EXPECT_EQ(fresh.persistentPromotions().size(), c.persistent) << c.answer;
        EXPECT_EQ(dispatches, c.dispatches) << c.answer;
    }
}

TEST_F(PromotionsServiceTest, a_popup_that_comes_back_persistent_is_held_in_both_lists) {
    process(kTwo);
    // Id 1 is still in the answer, which keeps its popup entry despite the new type. The
    // persistent list does not know it yet, so it is appended behind 2 and counts as an addition,
    // hence the second dispatch.
    process(R"({"activePromotions": [{"id": 1, "promotionType": "persistent", "showConditions": {"triggers": ["login"]}},
        {"id": 2, "promotionType": "persistent"}]})");
    EXPECT_EQ(ids(service.popupPromotions()), std::vector<double>{1});
    EXPECT_EQ(ids(service.persistentPromotions()), (std::vector<double>{2, 1}));
    EXPECT_EQ(dispatches, 2);
}

TEST_F(PromotionsServiceTest, live_popups_answer_for_their_trigger) {
    process(R"({"activePromotions": [
        {"id": 1, "promotionType": "popup", "showConditions": {"triggers": ["deals"], "includedSpecs": [5]}},
        {"id": 2, "promotionType": "persistent", "showConditions": {"triggers": ["right"]}},
        {"id": 3, "promotionType": "popup"}]})");
    EXPECT_TRUE(service.hasPromotionsWithTrigger("deals")) << "the spec filter plays no part";
    EXPECT_FALSE(service.hasPromotionsWithTrigger("right")) << "persistent promotions play no part";
    EXPECT_FALSE(service.hasPromotionsWithTrigger("login"));
    const double now = static_cast<double>(bed.clock->wallClockMs());
    // The end is set 1000 ms ahead of the bed's clock. After 999 ms the popup still answers; after
    // one more the clock equals the end date, and that already counts as ended.
    service.popupPromotions()[0]->endDate = Date{now + 1000};
    EXPECT_TRUE(service.hasPromotionsWithTrigger("deals"));
    bed.advance(999);
    EXPECT_TRUE(service.hasPromotionsWithTrigger("deals")) << "1 ms left";
    bed.advance(1);
    EXPECT_FALSE(service.hasPromotionsWithTrigger("deals")) << "its end has come";
}

TEST_F(PromotionsServiceTest, persistent_promotions_of_a_trigger_pass_the_filter_by_priority) {
    // A lower priority number comes first, so 2 (priority 1) precedes 1 (priority 3). Promotion 5
    // has the right trigger but is a popup, and 6 names no trigger at all.
    process(R"({"activePromotions": [
        {"id": 1, "promotionType": "persistent", "endDate": 1000, "showConditions": {"triggers": ["login"], "priority": 3}},
        {"id": 2, "promotionType": "persistent", "showConditions": {"triggers": ["login"], "priority": 1}},
        {"id": 3, "promotionType": "persistent", "showConditions": {"triggers": ["login"], "includedSpecs": [5]}},
        {"id": 4, "promotionType": "persistent", "showConditions": {"triggers": ["right"]}},
        {"id": 5, "promotionType": "popup", "showConditions": {"triggers": ["login"]}},
        {"id": 6, "promotionType": "persistent"}]})");
    EXPECT_EQ(ids(service.getPersistentPromotions("login")), (std::vector<double>{2, 1}))
        << "no last game: the included game is not met; an ended card stays";
    // The 5 matches includedSpecs of promotion 3, which now passes the filter. It sets no priority
    // and lands between the priorities 1 and 3.
    player->lastGame = std::make_shared<GameReference>(GameReference::SLOTS_SPEC, 0, 5);
    EXPECT_EQ(ids(service.getPersistentPromotions("login")), (std::vector<double>{2, 3, 1}));
    EXPECT_EQ(ids(service.getPersistentPromotions("right")), std::vector<double>{4});
    // Without a trigger nothing is returned, not even promotion 6, which has no show conditions.
    EXPECT_TRUE(service.getPersistentPromotions().empty());
}

TEST_F(PromotionsServiceTest, a_card_purchase_is_reported_quietly_and_its_answer_is_taken) {
    // The reply is scripted before the call, so it is ready when the frame carries the request
    // out. Its promotion goes through the same merging as any other answer: 8 is new, which gives
    // the one dispatch.
    bed.answerJson(R"({"status": "OK", "activePromotions": [{"id": 8, "promotionType": "persistent"}]})");
    service.onPersistentPromotionPurchased(42);
    bed.frame();
    ASSERT_EQ(bed.sentCount(), 1u);
    EXPECT_NE(bed.sentUrl(0).find("common/updatePromotions"), std::string::npos);
    const std::string body = bed.sentBody(0);
    EXPECT_NE(body.find("promotionTrigger=Persistent"), std::string::npos) << body;
    EXPECT_NE(body.find("promotionSeen=42"), std::string::npos) << body;
    EXPECT_NE(body.find("promotionPurchased=42"), std::string::npos) << body;
    EXPECT_FALSE(bed.log->mentions("[urlRequest]"));
    EXPECT_FALSE(bed.log->mentions("[internalLoadComplete]"));
    EXPECT_EQ(ids(service.persistentPromotions()), std::vector<double>{8});
    EXPECT_EQ(dispatches, 1);
}

TEST_F(PromotionsServiceTest, a_failed_report_is_not_retried_and_calls_nothing) {
    // With no retries allowed the first failure is final. The frames and the two minutes of clock
    // time below leave room for a second request, which must not appear.
    service.setMaxErrorRetries(0);
    bed.answerTransportError();
    service.onPersistentPromotionPurchased(42);
    for (int i = 0; i < 3; ++i) bed.frame();
    bed.advance(120000);
    EXPECT_EQ(bed.sentCount(), 1u);
    EXPECT_FALSE(service.halt);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(bed.events.empty()) << bed.events.front();
}
