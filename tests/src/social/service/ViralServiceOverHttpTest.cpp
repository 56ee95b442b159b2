// Reward claims on real sockets: libcurl against the local game server on loopback, which holds
// the player's inbox. Retries and callbacks still run on the test's clocks; only the network
// is real.

#include <gtest/gtest.h>

#include <httplib.h>

#include "platform/http/CurlHttpTransport.h"
#include "platform/value/Object.h"
#include "server/dataModel/LevelUpPendingAward.h"
#include "server/dataModel/SuperWheelPendingReward.h"
#include "server/dataModel/TournamentPendingReward.h"
#include "server/dataModel/ViralRequestPendingReward.h"
#include "social/util/SocialClasses.h"
#include "src/server/support/OverHttp.h"
#include "src/server/support/SpecStoreFixture.h"
#include "src/social/support/ViralServiceBed.h"
#include "support/LoopbackGameServer.h"

namespace lumi::testing {
namespace {

using Texts = std::vector<std::string>;

// Stands for the held reward on both sides: giveReward sends it as the default and the claims
// carry it again, so the two must stay equal for the server to find the reward. It is a whole
// number below 2^53, so a double holds it exactly.
constexpr double kHeldCreated = 1700000000123;

class ViralServiceOverHttpTest : public ::testing::Test {
protected:
    // The server member is declared before the bed, so it exists and knows its URL when the body
    // points the login at it.
    ViralServiceOverHttpTest() : v(std::make_unique<CurlHttpTransport>()) {
        v.bed.login->serverUrl = local.url();
        // The refresh the claim asks for, as the player-data command sends it.
        v.signals["PlayerDataCommandSignal"]->add([this](const ValueList&) {
            // The callback ignores its own arguments and copies the newest entry of the service's
            // answers, so a test can tell from refreshed whether a refresh has come back.
            players->request("common/playerData", Value(), HttpMethod::Post, Value(),
                             [this](const std::vector<Value>&) { refreshed = players->answers.back(); });
        });
    }

    // The free function needs its namespace written out, because inside the class the plain name
    // finds this member instead.
    template <typename Condition>
    bool framesUntil(Condition done) {
        return testing::framesUntil(v.bed, done);
    }
    std::string signInGuest() { return testing::signInGuest(v.bed, "viral-test-device"); }

    // Puts a reward of 500 chips into the player's inbox through the server's control path, with a
    // client of its own, so the services under test take no part in it. It returns void because
    // the ASSERT macros demand that.
    void giveReward(const std::string& userId, const std::string& rewardType = "",
                    double created = kHeldCreated) {
        // The port is what follows the last colon of the URL: for one ending in ":8080", stoi gets
        // 8080. Searching from the end passes over the colon after the scheme.
        httplib::Client control("127.0.0.1", std::stoi(local.url().substr(local.url().rfind(':') + 1)));
        // Without the cast, to_string would write the double as "1700000000123.000000" instead of
        // a plain integer.
        httplib::Params params{{"userId", userId}, {"created", std::to_string(static_cast<int64_t>(created))}, {"chips", "500"}};
        if (!rewardType.empty()) params.emplace("rewardType", rewardType);
        auto res = control.Post("/_devserver/reward", params);
        // The result is empty when no response came, so this has to stand before the status is
        // read through it.
        ASSERT_TRUE(res);
        ASSERT_EQ(res->status, 200);
    }

    // Reduces the server's log to the six calls these tests care about, in the order they were
    // logged; sign-in and control requests drop out. None of the names is contained in another, so
    // one request does not count under two names.
    std::vector<std::string> serverPaths() {
        std::vector<std::string> paths;
        for (const std::string& line : local.log()) {
            for (const char* path : {"common/acceptReward", "common/playerData", "common/rejectReward",
                                     "common/getViralRequests", "common/acceptRequest",
                                     "common/getViralTrackingRecords"}) {
                if (line.find(path) != std::string::npos) paths.emplace_back(path);
            }
        }
        return paths;
    }

    // Members are built in this order and destroyed in reverse: the server outlives the bed that
    // talks to it, and the player service is made from a bed that already exists.
    LoopbackGameServer local{LUMI_DEVSERVER_CONTENT, LUMI_DEVSERVER_ASSETS};
    ViralServiceBed v;
    std::unique_ptr<TestService> players = v.bed.makeService();
    Value refreshed;
};

TEST_F(ViralServiceOverHttpTest, a_guest_claims_a_held_and_an_unknown_reward_and_the_grant_reaches_the_balance) {
    const std::string userId = signInGuest();
    ASSERT_FALSE(userId.empty());
    giveReward(userId);
    auto guest = v.makeGuest();
    Value answer;
    // The inbox holds one reward, created at kHeldCreated; nothing was given with 42, so the
    // second claim must fail without spoiling the first.
    guest->acceptPendingRewards({ViralServiceBed::rateApp(kHeldCreated), ViralServiceBed::rateApp(42)},
                                [&](const std::vector<Value>& args) { answer = args.empty() ? Value::null() : args[0]; },
                                v.bed.failure("claim"));
    // The claim and the refresh are separate requests, so both have to be awaited. The callback
    // stores null for an empty argument list, which still ends the wait, as only undefined means
    // unanswered.
    ASSERT_TRUE(framesUntil([&] { return !answer.isUndefined() && refreshed.asObject(); }));
    EXPECT_EQ(answer[0]["result"].asString(), "SUCCESS");
    EXPECT_EQ(answer[1]["result"].asString(), "FAIL");
    // Compares just the first two events, one per claim in claim order; whatever is signalled
    // later does not matter here.
    const Texts results(v.bed.events.begin(), v.bed.events.begin() + 2);
    EXPECT_EQ(results, (Texts{"PendingRewardResultSignal SUCCESS RateAppPendingAward",
                              "PendingRewardResultSignal FAIL RateAppPendingAward"}));
    EXPECT_EQ(refreshed["player"]["pendingRewards"].asArray()->size(), 0u);
    EXPECT_EQ(refreshed["player"]["chips"].asNumber(), 250000.0 + 500) << "the starting chips and the grant";
    EXPECT_EQ(serverPaths(), (Texts{"common/acceptReward", "common/playerData"}));

    // Claimed again, the reward is gone: nothing more is booked.
    answer = Value();
    // Both values go back to undefined: an old answer would end the next wait at once, and an old
    // refresh would look like a new one.
    refreshed = Value();
    guest->acceptPendingReward(ViralServiceBed::rateApp(kHeldCreated), [&](const std::vector<Value>& args) {
        answer = args.empty() ? Value::null() : args[0];
    });
    ASSERT_TRUE(framesUntil([&] { return !answer.isUndefined(); }));
    EXPECT_EQ(answer[0]["result"].asString(), "FAIL");
    EXPECT_TRUE(refreshed.isUndefined()) << "no refresh without a success";
}

// Three kinds of reward in one claim: one request, its three claims in order, each booked by
// the server from the field its kind carries the chips in.
TEST_F(ViralServiceOverHttpTest, three_rewards_of_three_kinds_are_claimed_in_one_request_in_order) {
    const std::string userId = signInGuest();
    ASSERT_FALSE(userId.empty());
    const char* kinds[] = {"com.vantrelgames.common.LevelUpPendingAward", "com.vantrelgames.common.data.SuperWheelPendingReward",
                           "com.vantrelgames.tzc.TournamentPendingReward"};
    // Each reward gets its own creation time, ending in 123, 124 and 125. The records below repeat
    // the same sums, which pairs each record with the reward of its kind.
    for (int i = 0; i < 3; ++i) giveReward(userId, kinds[i], kHeldCreated + i);
    auto levelUp = std::make_shared<LevelUpPendingAward>();
    auto wheel = std::make_shared<SuperWheelPendingReward>();
    auto tournament = std::make_shared<TournamentPendingReward>();
    const std::vector<std::shared_ptr<PendingReward>> rewards{levelUp, wheel, tournament};
    for (std::size_t i = 0; i < rewards.size(); ++i) rewards[i]->created = Date{kHeldCreated + static_cast<double>(i)};
    auto guest = v.makeGuest();
    Value answer;
    guest->acceptPendingRewards(rewards, [&](const std::vector<Value>& args) { answer = args.empty() ? Value::null() : args[0]; },
                                v.bed.failure("claim"));
    ASSERT_TRUE(framesUntil([&] { return !answer.isUndefined() && refreshed.asObject(); }));
    ASSERT_TRUE(answer.asArray());
    ASSERT_EQ(answer.asArray()->size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(answer[i]["result"].asString(), "SUCCESS") << kinds[i];
        EXPECT_EQ(answer[i]["reward"]["_type"].asString(), kinds[i]) << "in the order of the records";
    }
    EXPECT_EQ(refreshed["player"]["pendingRewards"].asArray()->size(), 0u);
    // Each of the three grants is booked once: 250000 + 1500 = 251500.
    EXPECT_EQ(refreshed["player"]["chips"].asNumber(), 250000.0 + 3 * 500);
    EXPECT_EQ(serverPaths(), (Texts{"common/acceptReward", "common/playerData"})) << "one request for the three";
}

TEST_F(ViralServiceOverHttpTest, a_claim_behind_a_request_that_finally_fails_reaches_the_server_once_after_the_restart) {
    const std::string userId = signInGuest();
    ASSERT_FALSE(userId.empty());
    giveReward(userId);
    auto guest = v.makeGuest();
    // With no retries allowed, the first error is already final and halts the service.
    guest->setMaxErrorRetries(0);
    devserver::Fault fault;
    fault.path = "common/rejectReward";
    fault.status = 500;
    // The fault is used up by the one reject, so requests after the restart get the server's
    // normal answers.
    fault.times = 1;
    local.faults().add(fault);
    // Even an empty list goes out as a request, which makes it a handy way to run into the fault
    // without touching the held reward.
    guest->rejectPendingRewards({});
    Value answer;
    // No frame has run since the reject was issued, so this claim lines up behind it.
    guest->acceptPendingReward(ViralServiceBed::rateApp(kHeldCreated),
                               [&](const std::vector<Value>& args) { answer = args.empty() ? Value::null() : args[0]; });
    ASSERT_TRUE(framesUntil([&] { return guest->halt; }));
    // Gives a claim that wrongly slipped past the halt 20 frames to show up in the server's log.
    for (int i = 0; i < 20; ++i) v.bed.frame();
    EXPECT_EQ(serverPaths(), (Texts{"common/rejectReward"})) << "the claim waits while the service is halted";
    v.bed.registry->startAllServices();
    ASSERT_TRUE(framesUntil([&] { return !answer.isUndefined(); }));
    EXPECT_EQ(answer[0]["result"].asString(), "SUCCESS");
    // A second restart after the claim has been answered must not send it again; the frames that
    // follow leave time for a duplicate, and the count at the end would show it.
    v.bed.registry->startAllServices();
    for (int i = 0; i < 20; ++i) v.bed.frame();
    ASSERT_TRUE(framesUntil([&] { return refreshed.asObject(); }));
    // Kept in a variable because each call builds a new vector, and count needs begin and end of
    // the same one.
    const Texts paths = serverPaths();
    EXPECT_EQ(std::count(paths.begin(), paths.end(), "common/acceptReward"), 1);
}

// Follows a gift from the server's inbox into the player's pending rewards, through the accept,
// and into the tracking records from which the remaining actions are counted.
TEST_F(ViralServiceOverHttpTest, a_friends_gift_reaches_the_inbox_is_accepted_and_counts_against_the_accept_limit) {
    const std::string userId = signInGuest();
    ASSERT_FALSE(userId.empty());
    constexpr double kGiftCreated = 1700000000777;
    giveReward(userId, FacebookViralService::VIRAL_PENDING_REWARD, kGiftCreated);
    auto store = std::make_shared<SpecStoreFixture>();
    // The classes are registered before the store is initialized, since the JSON names its spec by
    // "_type".
    registerSocialClasses(store->registry);
    store->specs.initialize(SpecStoreFixture::json(R"([{"_type":"com.server.ViralRequestSpec","id":2,
        "requestType":"sendFreeChips","numberAccepts":5,"minutesAccepts":1440,"numberSends":5,"minutesSends":1440}])"));
    // This pointer refers to the specs inside the fixture but shares ownership of the whole
    // fixture, so the store lives as long as the specs are in use.
    v.specs = std::shared_ptr<IGameSpecs>(store, &store->specs);
    auto social = v.makeSocial();
    int hooks = 0;
    social->setViralPendingRewardsCallback([&](const std::vector<Value>&) { ++hooks; });

    social->getViralRequests();
    ASSERT_TRUE(framesUntil([&] { return !v.player->pendingRewards->empty(); }));
    auto gift = std::dynamic_pointer_cast<ViralRequestPendingReward>(v.player->pendingRewards->at(0));
    ASSERT_TRUE(gift);
    EXPECT_EQ(gift->created->ms, kGiftCreated);
    EXPECT_EQ(hooks, 1);

    Value acceptList;
    social->acceptRequest(gift, [&](const std::vector<Value>& args) { acceptList = args.empty() ? Value::null() : args[0]; },
                          v.bed.failure("accept"));
    ASSERT_TRUE(framesUntil([&] { return !acceptList.isUndefined(); }));
    EXPECT_EQ(acceptList[0]["result"].asString(), "SUCCESS");
    ASSERT_EQ(v.player->acceptRequestTrackingRecords.size(), 1u);
    // The spec allows 5 accepts in 1440 minutes, one day; the one record leaves 5 - 1 = 4.
    EXPECT_EQ(social->acceptRequestActionsLeft(), 4);
    EXPECT_TRUE(social->nextAcceptTime());

    // The server's own count replaces the records and stores its figures.
    v.player->acceptRequestTrackingRecords.clear();
    // The local records were just emptied, so records that appear now come from the server's
    // answer. It must lead to the same 4 accepts, while the 5 sends are untouched.
    social->getViralTrackingRecords();
    ASSERT_TRUE(framesUntil([&] { return !v.player->acceptRequestTrackingRecords.empty(); }));
    EXPECT_EQ(social->acceptRequestActionsLeft(), 4);
    EXPECT_EQ(social->sendRequestActionsLeft(), 5);
    EXPECT_EQ(serverPaths(),
              (Texts{"common/getViralRequests", "common/acceptRequest", "common/getViralTrackingRecords"}));
}

}  // namespace
}  // namespace lumi::testing
