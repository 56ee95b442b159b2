/*
 * Drives NullViralService, which guests use, against a fake server and checks its reward claims,
 * its request queue and its inactive social calls. A test queues the server's answers, makes the
 * calls and then steps the bed. Polling http handles an answer and raises its signals, and the
 * success callback follows with the delayed calls. Signals and callbacks share one ordered list,
 * bed.events, so an exact comparison covers both their order and their number.
 */
#include "social/service/NullViralService.h"

#include <gtest/gtest.h>

#include "src/social/support/ViralServiceBed.h"

namespace lumi::testing {
namespace {

using Texts = std::vector<std::string>;

// Used both in the answers the tests write and in the check of what the service sends, so the two
// sides have to agree on one type name.
constexpr const char* kRateApp = "com.vantrelgames.common.RateAppPendingAward";

std::string result(const char* outcome, double created = 1700000000000) {
    // The cast to an integer keeps the date in the form the server uses: std::to_string on the
    // double would write 1700000000000.000000 instead of 1700000000000.
    return std::string(R"({"reward":{"_type":")") + kRateApp + R"(","created":)" + std::to_string(static_cast<int64_t>(created)) +
           R"(},"result":")" + outcome + R"(","grants":{}})";
}

class NullViralServiceTest : public ::testing::Test {
protected:
    // Must stay the first member, because guest is made from it and bed refers into it, and
    // members are initialised in the order they are declared.
    ViralServiceBed v;
    std::shared_ptr<NullViralService> guest = v.makeGuest();
    ServiceTestBed& bed = v.bed;
};

TEST_F(NullViralServiceTest, claims_go_out_as_the_servers_wire_forms) {
    struct Case {
        const char* name;
        std::function<void()> call;
        const char* claims;
    };
    auto withoutDate = std::make_shared<RateAppPendingAward>();
    // A reward claim carries the source inbox unless the caller names one, as promo does in the
    // third row. The date is copied as it stands, and a reward without one sends created as null
    // and does not leave the field out.
    const Case cases[] = {
        {"empty list", [&] { guest->acceptPendingRewards({}); }, "[]"},
        {"one reward", [&] { guest->acceptPendingReward(ViralServiceBed::rateApp(1700000000000)); },
         R"([{"rewardType":"com.vantrelgames.common.RateAppPendingAward","created":1700000000000,"source":"inbox","_type":"com.vantrelgames.common.PendingRewardClaim"}])"},
        {"a source of its own", [&] { guest->acceptPendingRewardClaim(ViralServiceBed::rateApp(5), "promo"); },
         R"([{"rewardType":"com.vantrelgames.common.RateAppPendingAward","created":5,"source":"promo","_type":"com.vantrelgames.common.PendingRewardClaim"}])"},
        {"no date", [&] { guest->acceptPendingReward(withoutDate); },
         R"([{"rewardType":"com.vantrelgames.common.RateAppPendingAward","created":null,"source":"inbox","_type":"com.vantrelgames.common.PendingRewardClaim"}])"},
    };
    // Each row sends one request, so i is also the index of the row's request in the bed.
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        bed.answerJson("[]");
        cases[i].call();
        ASSERT_EQ(bed.sentCount(), i + 1) << cases[i].name;
        EXPECT_EQ(v.path(i), "common/acceptReward") << cases[i].name;
        EXPECT_EQ(v.field(i, "pendindRewardClaims"), cases[i].claims) << cases[i].name;
        EXPECT_EQ(v.field(i, "newHandler"), "true") << cases[i].name;
        // Lets the answer be handled before the next row. The service has one request under way at
        // a time, so the next claim would otherwise wait in the queue and not count as sent.
        bed.frame();
    }
}

TEST_F(NullViralServiceTest, a_rejection_sends_each_rewards_fields_under_its_own_class) {
    auto reward = ViralServiceBed::rateApp(1700000000000);
    auto grant = std::make_shared<GrantableGeneric>();
    reward->rewards.push_back(grant);
    bed.answerJson(R"({"status":"OK"})");
    guest->rejectPendingReward(reward);
    ASSERT_EQ(bed.sentCount(), 1u);
    EXPECT_EQ(v.path(0), "common/rejectReward");
    // The form field holds JSON text, so it is parsed again before its members are compared.
    const Value sent = json::parse(v.field(0, "pendingRewards")).value;
    ASSERT_TRUE(sent.asArray());
    EXPECT_EQ(sent[0]["_type"].asString(), kRateApp);
    EXPECT_EQ(sent[0]["created"].asNumber(), 1700000000000.0);
    EXPECT_TRUE(sent[0]["rewards"].asArray());
    // A rejection sends this one field, without the newHandler that goes with a claim.
    EXPECT_EQ(formNames(bed.sentBody(0)), Texts{"pendingRewards"});
}

TEST_F(NullViralServiceTest, a_claim_answer_raises_each_result_refreshes_once_and_hands_on_the_plain_answer) {
    bed.answerJson("[" + result("FAIL") + "," + result("SUCCESS", 1700000000001) + "]");
    guest->acceptPendingReward(ViralServiceBed::rateApp(1), bed.success("claim"), bed.failure("claim"));
    // Handles the answer without running the delayed calls. The signals are therefore already in
    // the list while the success callback is not.
    bed.http->poll();
    EXPECT_EQ(bed.events, (Texts{"PendingRewardResultSignal FAIL RateAppPendingAward",
                                 "PendingRewardResultSignal SUCCESS RateAppPendingAward", "PlayerDataCommandSignal"}))
        << "in the frame of the answer";
    bed.runDelayedCalls();
    EXPECT_EQ(bed.events.back(), "success claim");
    ASSERT_EQ(bed.successArgs.size(), 1u);
    // The callback gets a single argument, the whole answer array, and not one argument for each
    // result.
    ASSERT_EQ(bed.successArgs[0].size(), 1u);
    const Value& answer = bed.successArgs[0][0];
    EXPECT_FALSE(answer[0].asHost<AcceptPendingRewardResult>()) << "plain objects, not the mapped records";
    EXPECT_EQ(answer[1]["result"].asString(), "SUCCESS");
    EXPECT_TRUE(bed.errors->reports.empty()) << "the guest service reports no failed result";
}

TEST_F(NullViralServiceTest, only_failed_results_refresh_nothing_and_still_succeed) {
    bed.answerJson("[" + result("FAIL") + "]");
    guest->acceptPendingReward(ViralServiceBed::rateApp(1), bed.success("claim"), bed.failure("claim"));
    bed.frame();
    bed.frame();
    // The callback reports that the request was answered, not that a reward was granted, so a FAIL
    // still ends in success. Player data is fetched again only when a result is a SUCCESS.
    EXPECT_EQ(bed.events, (Texts{"PendingRewardResultSignal FAIL RateAppPendingAward", "success claim"}));
}

TEST_F(NullViralServiceTest, an_unreadable_answer_fails_with_null_and_is_reported_once_naming_the_path) {
    bed.answerJson("not json");
    guest->acceptPendingRewards({}, bed.success("claim"), bed.failure("claim"));
    bed.frame();
    bed.frame();
    EXPECT_EQ(bed.events, (Texts{"failure claim"}));
    ASSERT_EQ(bed.errors->reports.size(), 1u);
    EXPECT_NE(bed.errors->reports[0].name.find("common/acceptReward"), std::string::npos);
}

TEST_F(NullViralServiceTest, results_it_cannot_map_are_passed_over) {
    // The 7 is no object and cannot become a result. It is skipped without failing the request,
    // and the entry after it is handled as usual.
    bed.answerJson("[7," + result("SUCCESS") + "]");
    guest->acceptPendingRewards({}, bed.success("claim"), bed.failure("claim"));
    bed.frame();
    bed.frame();
    EXPECT_EQ(bed.events, (Texts{"PendingRewardResultSignal SUCCESS RateAppPendingAward", "PlayerDataCommandSignal",
                                 "success claim"}));
}

TEST_F(NullViralServiceTest, requests_go_out_first_in_first_out_the_next_in_the_frame_of_the_answer) {
    bed.answerJson("[]");
    bed.answerJson(R"({"status":"OK"})");
    bed.answerJson("[]");
    guest->acceptPendingRewards({}, bed.success("first"));
    guest->rejectPendingRewards({});
    guest->acceptPendingRewards({}, bed.success("third"));
    EXPECT_EQ(bed.sentCount(), 1u);
    // The first request is already under way and not counted here: three calls leave two waiting.
    EXPECT_EQ(guest->pendingRequests().size(), 2u);
    bed.http->poll();
    EXPECT_EQ(v.paths(), (Texts{"common/acceptReward", "common/rejectReward"})) << "sent as the answer was handled";
    // Each poll handles one answer and sends the next request, so two polls are enough to send all
    // three.
    bed.http->poll();
    EXPECT_EQ(v.paths(), (Texts{"common/acceptReward", "common/rejectReward", "common/acceptReward"}));
    bed.frame();
    bed.frame();
    // Two entries for three requests, because the rejection was given no callback.
    EXPECT_EQ(bed.events, (Texts{"success first", "success third"}));
}

TEST_F(NullViralServiceTest, a_halted_service_refuses_at_once_and_forgets_the_request) {
    guest->halt = true;
    std::vector<std::size_t> argCounts;
    guest->acceptPendingRewards({}, {}, [&](const std::vector<Value>& args) { argCounts.push_back(args.size()); });
    // One element with the value 0: the failure ran once, before the call returned, and was given
    // no arguments.
    EXPECT_EQ(argCounts, (std::vector<std::size_t>{0}));
    EXPECT_EQ(bed.sentCount(), 0u);
    EXPECT_TRUE(guest->pendingRequests().empty());
}

TEST_F(NullViralServiceTest, a_claim_behind_a_request_that_finally_fails_goes_out_once_after_the_restart) {
    // Without retries the first transport error is final. It halts the service, and the second
    // claim stays in the queue.
    guest->setMaxErrorRetries(0);
    bed.answerTransportError();
    guest->acceptPendingRewards({}, bed.success("lost"), bed.failure("lost"));
    guest->acceptPendingRewards({}, bed.success("waiting"), bed.failure("waiting"));
    v.frames(3);
    EXPECT_EQ(bed.sentCount(), 1u);
    EXPECT_EQ(guest->pendingRequests().size(), 1u) << "the halted service leaves it waiting";
    // Searches the list instead of comparing all of it, so other events raised by the failure
    // don't matter here.
    EXPECT_NE(std::find(bed.events.begin(), bed.events.end(), "failure lost"), bed.events.end());
    bed.answerJson("[]");
    bed.registry->startAllServices();
    EXPECT_EQ(bed.sentCount(), 2u);
    v.frames(2);
    EXPECT_EQ(bed.events.back(), "success waiting");
    // A second start must find the queue empty. Had the claim stayed in it after being sent, the
    // same reward would be claimed twice.
    bed.registry->startAllServices();
    v.frames(2);
    EXPECT_EQ(bed.sentCount(), 2u) << "sent once";
}

TEST_F(NullViralServiceTest, the_social_rows_do_nothing_and_call_nothing) {
    bool called = false;
    guest->postOpenGraph("spin", Value::null(), [&](const Value&, const Value&) { called = true; });
    guest->sendRequest(nullptr, Value(), Value("1"), Value("a"));
    guest->buildRequestData("1", "invite", false, [&](const std::vector<Value>&) { called = true; },
                            [&](const std::vector<Value>&) { called = true; });
    guest->sentRequest(1, "invite", [&](const std::vector<Value>&) { called = true; });
    guest->acceptRequests({ViralServiceBed::rateApp(1)}, [&](const std::vector<Value>&) { called = true; });
    guest->confirmRequestSent(Value(std::make_shared<RequestSentInfo>()));
    guest->getViralRequests([&](const std::vector<Value>&) { called = true; });
    // Gives callbacks put off to a later frame the chance to run, so the check covers more than
    // the calls themselves.
    v.frames(3);
    EXPECT_FALSE(called);
    EXPECT_EQ(bed.sentCount(), 0u);
    EXPECT_TRUE(guest->requests().isNull());
    EXPECT_FALSE(guest->nextSendTime());
    EXPECT_FALSE(guest->nextAcceptTime());
    // The action counts are -1 here and not 0, so a caller can tell this apart from having no
    // actions left.
    EXPECT_EQ(guest->sendRequestActionsLeft(), -1);
    EXPECT_EQ(guest->acceptRequestActionsLeft(), -1);
}

}  // namespace
}  // namespace lumi::testing
