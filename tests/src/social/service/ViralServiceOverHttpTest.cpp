// Reward claims on real sockets: libcurl against the local game server on loopback, which holds
// the player's inbox. Retries and callbacks still run on the test's clocks; only the network
// is real.

#include <gtest/gtest.h>

#include <httplib.h>

#include "platform/http/CurlHttpTransport.h"
#include "platform/value/Object.h"
#include "src/server/support/OverHttp.h"
#include "src/social/support/ViralServiceBed.h"
#include "support/LoopbackGameServer.h"

namespace lumi::testing {
namespace {

using Texts = std::vector<std::string>;

constexpr double kHeldCreated = 1700000000123;

class ViralServiceOverHttpTest : public ::testing::Test {
protected:
    ViralServiceOverHttpTest() : v(std::make_unique<CurlHttpTransport>()) {
        v.bed.login->serverUrl = local.url();
        // The refresh the claim asks for, as the player-data command sends it.
        v.signals["PlayerDataCommandSignal"]->add([this](const ValueList&) {
            players->request("common/playerData", Value(), HttpMethod::Post, Value(),
                             [this](const std::vector<Value>&) { refreshed = players->answers.back(); });
        });
    }

    template <typename Condition>
    bool framesUntil(Condition done) {
        return testing::framesUntil(v.bed, done);
    }
    std::string signInGuest() { return testing::signInGuest(v.bed, "viral-test-device"); }

    void giveReward(const std::string& userId) {
        httplib::Client control("127.0.0.1", std::stoi(local.url().substr(local.url().rfind(':') + 1)));
        auto res = control.Post("/_devserver/reward", httplib::Params{{"userId", userId},
                                                                       {"created", std::to_string(static_cast<int64_t>(kHeldCreated))},
                                                                       {"chips", "500"}});
        ASSERT_TRUE(res);
        ASSERT_EQ(res->status, 200);
    }

    std::vector<std::string> serverPaths() {
        std::vector<std::string> paths;
        for (const std::string& line : local.log()) {
            for (const char* path : {"common/acceptReward", "common/playerData", "common/rejectReward"}) {
                if (line.find(path) != std::string::npos) paths.emplace_back(path);
            }
        }
        return paths;
    }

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
    guest->acceptPendingRewards({ViralServiceBed::rateApp(kHeldCreated), ViralServiceBed::rateApp(42)},
                                [&](const std::vector<Value>& args) { answer = args.empty() ? Value::null() : args[0]; },
                                v.bed.failure("claim"));
    ASSERT_TRUE(framesUntil([&] { return !answer.isUndefined() && refreshed.asObject(); }));
    EXPECT_EQ(answer[0]["result"].asString(), "SUCCESS");
    EXPECT_EQ(answer[1]["result"].asString(), "FAIL");
    const Texts results(v.bed.events.begin(), v.bed.events.begin() + 2);
    EXPECT_EQ(results, (Texts{"PendingRewardResultSignal SUCCESS RateAppPendingAward",
                              "PendingRewardResultSignal FAIL RateAppPendingAward"}));
    EXPECT_EQ(refreshed["player"]["pendingRewards"].asArray()->size(), 0u);
    EXPECT_EQ(refreshed["player"]["chips"].asNumber(), 250000.0 + 500) << "the starting chips and the grant";
    EXPECT_EQ(serverPaths(), (Texts{"common/acceptReward", "common/playerData"}));

    // Claimed again, the reward is gone: nothing more is booked.
    answer = Value();
    refreshed = Value();
    guest->acceptPendingReward(ViralServiceBed::rateApp(kHeldCreated), [&](const std::vector<Value>& args) {
        answer = args.empty() ? Value::null() : args[0];
    });
    ASSERT_TRUE(framesUntil([&] { return !answer.isUndefined(); }));
    EXPECT_EQ(answer[0]["result"].asString(), "FAIL");
    EXPECT_TRUE(refreshed.isUndefined()) << "no refresh without a success";
}

TEST_F(ViralServiceOverHttpTest, a_claim_behind_a_request_that_finally_fails_reaches_the_server_once_after_the_restart) {
    const std::string userId = signInGuest();
    ASSERT_FALSE(userId.empty());
    giveReward(userId);
    auto guest = v.makeGuest();
    guest->setMaxErrorRetries(0);
    devserver::Fault fault;
    fault.path = "common/rejectReward";
    fault.status = 500;
    fault.times = 1;
    local.faults().add(fault);
    guest->rejectPendingRewards({});
    Value answer;
    guest->acceptPendingReward(ViralServiceBed::rateApp(kHeldCreated),
                               [&](const std::vector<Value>& args) { answer = args.empty() ? Value::null() : args[0]; });
    ASSERT_TRUE(framesUntil([&] { return guest->halt; }));
    for (int i = 0; i < 20; ++i) v.bed.frame();
    EXPECT_EQ(serverPaths(), (Texts{"common/rejectReward"})) << "the claim waits while the service is halted";
    v.bed.registry->startAllServices();
    ASSERT_TRUE(framesUntil([&] { return !answer.isUndefined(); }));
    EXPECT_EQ(answer[0]["result"].asString(), "SUCCESS");
    v.bed.registry->startAllServices();
    for (int i = 0; i < 20; ++i) v.bed.frame();
    ASSERT_TRUE(framesUntil([&] { return refreshed.asObject(); }));
    const Texts paths = serverPaths();
    EXPECT_EQ(std::count(paths.begin(), paths.end(), "common/acceptReward"), 1);
}

}  // namespace
}  // namespace lumi::testing
