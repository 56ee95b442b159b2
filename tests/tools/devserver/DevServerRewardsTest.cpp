/*
 * Drives a running server over HTTP through the life of a pending reward: a control request or a
 * wheel spin creates it, the player data lists it, and a claim books its chips or a rejection
 * drops it. The tests start their own server and guest, and take the user id from the player data
 * because the control requests address a player by it, while the game requests go by session. A
 * reward is identified by its type and creation time together, so a claim has to repeat both.
 * Balances are compared with the one read at the start, not with fixed amounts. The social
 * requests are checked here too, by their answers and log lines.
 */
#include <gtest/gtest.h>

#include "platform/json/JsonReader.h"
#include "platform/json/JsonWriter.h"
#include "platform/value/Array.h"
#include "platform/value/Object.h"
#include "tests/tools/devserver/RunningServer.h"

using namespace lumi;
using lumi::devserver::testing::RunningServer;

namespace {

// A request that got no response becomes a null Value. The HTTP status isn't looked at, so tests
// that depend on it check it separately.
Value parsed(const httplib::Result& res) { return res ? json::parse(res->body).value : Value(); }

// Builds one claim object; callers put the brackets around one or more of them. The default type
// is also the one the reward control creates when it is given no rewardType.
std::string claim(int64_t created, const char* type = "com.vantrelgames.common.RateAppPendingAward") {
    return std::string(R"({"rewardType":")") + type + R"(","created":)" + std::to_string(created) +
           R"(,"source":"inbox","_type":"com.vantrelgames.common.PendingRewardClaim"})";
}

TEST(DevServerRewardsTest, a_held_reward_is_granted_once_and_an_unknown_one_fails) {
    RunningServer s;
    const std::string session = s.guest("device-r").session;
    const Value before = parsed(s.post("/common/playerData", {{"d", "0"}}, session))["player"];
    const std::string userId(before["identity"]["userId"].asString().value_or(""));
    ASSERT_FALSE(userId.empty());
    EXPECT_EQ(before["pendingRewards"].asArray()->size(), 0u);

    // No rewardType is sent, so this also fixes the control's default type, which the listing
    // below has to show.
    ASSERT_EQ(s.post("/_devserver/reward", {{"userId", userId}, {"created", "1700000000123"}, {"chips", "500"}})->status, 200);
    EXPECT_EQ(s.post("/_devserver/reward", {{"userId", "nobody"}})->status, 404);
    const Value inbox = parsed(s.post("/common/playerData", {{"d", "0"}}, session))["player"]["pendingRewards"];
    ASSERT_EQ(inbox.asArray()->size(), 1u);
    EXPECT_EQ(inbox[0]["_type"].asString(), "com.vantrelgames.common.RateAppPendingAward");
    EXPECT_EQ(inbox[0]["created"].asNumber(), 1700000000123.0);
    EXPECT_EQ(inbox[0]["rewards"][0]["_type"].asString(), "com.vantrelgames.slots.ChipsGrant");
    EXPECT_EQ(inbox[0]["rewards"][0]["amount"].asNumber(), 500);

    // Both claims travel in one request and are judged separately: the unknown creation time 42
    // fails without undoing the grant before it. Results come back in the order of the claims.
    const auto answer = s.post("/common/acceptReward",
                               {{"pendindRewardClaims", "[" + claim(1700000000123) + "," + claim(42) + "]"}, {"newHandler", "true"}},
                               session);
    const Value results = parsed(answer);
    ASSERT_TRUE(results.asArray()) << "a bare list, not the envelope";
    ASSERT_EQ(results.asArray()->size(), 2u);
    EXPECT_EQ(results[0]["result"].asString(), "SUCCESS");
    EXPECT_EQ(results[0]["reward"]["created"].asNumber(), 1700000000123.0);
    EXPECT_EQ(results[1]["result"].asString(), "FAIL");
    const Value after = parsed(s.post("/common/playerData", {{"d", "0"}}, session))["player"];
    // The balance grows by 500 for the one successful claim; the failed claim adds nothing.
    EXPECT_EQ(*after["chips"].asNumber(), *before["chips"].asNumber() + 500);
    EXPECT_EQ(after["pendingRewards"].asArray()->size(), 0u);
    const Value again = parsed(s.post("/common/acceptReward", {{"pendindRewardClaims", "[" + claim(1700000000123) + "]"}}, session));
    EXPECT_EQ(again[0]["result"].asString(), "FAIL") << "granted once";
    // A claim list that can't be parsed is answered with an empty list, which is still an array
    // the caller can walk through.
    EXPECT_EQ(parsed(s.post("/common/acceptReward", {{"pendindRewardClaims", "not json"}}, session)).asArray()->size(), 0u);
}

// Every kind of reward lists its chips where the client counts them and books them when claimed.
TEST(DevServerRewardsTest, each_kind_of_reward_carries_its_chips_in_its_own_field_and_books_them) {
    struct Row {
        const char* type;
        const char* field;  // where the chips stand; "rewards" for a chips grant
    };
    const Row rows[] = {
        {"com.vantrelgames.common.LevelUpPendingAward", "rewards"},
        {"com.vantrelgames.common.ChallengeCompletedReward", "rewards"},
        {"com.vantrelgames.common.PromotionPendingReward", "rewards"},
        {"com.vantrelgames.common.data.PrizeWheelPendingReward", "payoutAmount"},
        {"com.vantrelgames.common.data.SuperWheelPendingReward", "payoutAmount"},
        {"com.vantrelgames.tzc.TournamentPendingReward", "chips"},
        {"com.vantrelgames.tzc.CompetitionPendingReward", "payout"},
    };
    RunningServer s;
    const std::string session = s.guest("device-k").session;
    const Value before = parsed(s.post("/common/playerData", {{"d", "0"}}, session))["player"];
    const std::string userId(before["identity"]["userId"].asString().value_or(""));
    double chips = *before["chips"].asNumber();
    // Counted up before each row, so the rewards get the times 1700000000001 to 1700000000007 and
    // no claim can match a reward of an earlier row.
    int64_t created = 1700000000000;
    for (const Row& row : rows) {
        ++created;
        ASSERT_EQ(s.post("/_devserver/reward", {{"userId", userId}, {"rewardType", row.type},
                                                {"created", std::to_string(created)}, {"chips", "250"}})->status, 200);
        // Index 0 is the reward just created, because the previous row's reward was claimed before
        // this round began.
        const Value listed = parsed(s.post("/common/playerData", {{"d", "0"}}, session))["player"]["pendingRewards"][0];
        EXPECT_EQ(listed["_type"].asString(), row.type);
        // A chips grant keeps its amount one level deeper, in the first entry of the rewards list;
        // the other kinds hold it directly in the named field.
        const Value amount = std::string(row.field) == "rewards" ? listed["rewards"][0]["amount"] : listed[row.field];
        EXPECT_EQ(amount.asNumber(), 250) << row.type;
        if (std::string(row.field) == "chips") {
            EXPECT_GT(listed["feedId"].asNumber().value_or(0), 0) << "a tournament result has its feed id";
        }
        const Value results = parsed(s.post("/common/acceptReward", {{"pendindRewardClaims", "[" + claim(created, row.type) + "]"}}, session));
        EXPECT_EQ(results[0]["result"].asString(), "SUCCESS") << row.type;
        // A running total: after the seven rows the balance has to stand 1750 above the start, so
        // a reward booked twice or not at all shows up at its own row.
        chips += 250;
        EXPECT_EQ(*parsed(s.post("/common/playerData", {{"d", "0"}}, session))["player"]["chips"].asNumber(), chips) << row.type;
    }
}

// The reward becomes visible with the third player data answer after it was created. The request
// that fetches the user id comes before that and isn't counted; if it were, the reward would
// already show in the second answer checked below.
TEST(DevServerRewardsTest, an_ad_reward_is_listed_from_the_named_player_data_answer_with_its_placement) {
    RunningServer s;
    const std::string session = s.guest("device-a").session;
    const std::string userId(parsed(s.post("/common/playerData", {{"d", "0"}}, session))["player"]["identity"]["userId"]
                                 .asString()
                                 .value_or(""));
    ASSERT_EQ(s.post("/_devserver/reward", {{"userId", userId},
                                            {"rewardType", "com.vantrelgames.common.AdViewPendingReward"},
                                            {"created", "7"},
                                            {"chips", "1000"},
                                            {"placement", "SlotSideBar"},
                                            {"atPlayerData", "3"}})
                  ->status,
              200);
    // Each call is a real player data request and moves the count on by one, so adding or removing
    // a call shifts the answer in which the reward appears.
    const auto inbox = [&] { return parsed(s.post("/common/playerData", {{"d", "0"}}, session))["player"]["pendingRewards"]; };
    EXPECT_EQ(inbox().asArray()->size(), 0u) << "first answer";
    // This claim names the right type and creation time, yet it fails, because a reward can't be
    // claimed before it has been listed. The failed attempt doesn't use the reward up.
    const std::string early = "[" + claim(7, "com.vantrelgames.common.AdViewPendingReward") + "]";
    EXPECT_EQ(parsed(s.post("/common/acceptReward", {{"pendindRewardClaims", early}}, session))[0]["result"].asString(), "FAIL")
        << "not booked yet";
    EXPECT_EQ(inbox().asArray()->size(), 0u) << "second answer";
    const Value third = inbox();
    ASSERT_EQ(third.asArray()->size(), 1u);
    EXPECT_EQ(third[0]["_type"].asString(), "com.vantrelgames.common.AdViewPendingReward");
    EXPECT_EQ(third[0]["placement"].asString(), "SlotSideBar");
    EXPECT_EQ(third[0]["rewards"][0]["amount"].asNumber(), 1000);
}

TEST(DevServerRewardsTest, a_rejection_drops_the_named_rewards) {
    RunningServer s;
    const std::string session = s.guest("device-j").session;
    const std::string userId(parsed(s.post("/common/playerData", {{"d", "0"}}, session))["player"]["identity"]["userId"]
                                 .asString()
                                 .value_or(""));
    // The two rewards share the default type and differ in their creation time alone, so rejecting
    // 5 must leave 6 in place.
    s.post("/_devserver/reward", {{"userId", userId}, {"created", "5"}});
    s.post("/_devserver/reward", {{"userId", userId}, {"created", "6"}});
    // A rejection carries the type under _type, where a claim's rewardType does that job, and it
    // is answered with a status object instead of a bare list.
    const auto rejected = parsed(s.post(
        "/common/rejectReward", {{"pendingRewards", R"([{"_type":"com.vantrelgames.common.RateAppPendingAward","created":5}])"}},
        session));
    EXPECT_EQ(rejected["status"].asString(), "OK");
    const Value inbox = parsed(s.post("/common/playerData", {{"d", "0"}}, session))["player"]["pendingRewards"];
    ASSERT_EQ(inbox.asArray()->size(), 1u);
    EXPECT_EQ(inbox[0]["created"].asNumber(), 6.0);
}

TEST(DevServerRewardsTest, the_social_requests_answer_simply_and_log_their_fields) {
    RunningServer s;
    const std::string session = s.guest("device-s").session;
    const Value feed = parsed(s.post("/common/buildFeed", {{"feedSpecId", "1"}, {"appData", "-1"}}, session));
    EXPECT_EQ(feed["specId"].asNumber(), 1);
    EXPECT_TRUE(feed["link"].asString());
    for (const char* path : {"/common/buildRequest", "/common/sentRequest", "/common/requestSent", "/common/feedSent",
                             "/common/ogSent"}) {
        EXPECT_EQ(parsed(s.post(path, {{"requestSpecId", "1"}, {"recipients", "a,b"}}, session))["status"].asString(), "OK")
            << path;
    }
    bool logged = false;
    for (const std::string& line : s.lines()) {
        // Path and recipients must stand in the same log line. The other requests of the loop send
        // the same recipients, so finding the field alone would prove nothing about requestSent.
        if (line.find("common/requestSent") != std::string::npos && line.find("recipients=a,b") != std::string::npos) logged = true;
    }
    EXPECT_TRUE(logged);
}

}  // namespace

TEST(DevServerRewardsTest, the_daily_wheel_spins_once_due_goes_to_the_inbox_and_is_not_due_again) {
    RunningServer s;
    const std::string session = s.guest("device-w").session;
    const Value before = parsed(s.post("/common/playerData", {{"d", "0"}}, session))["player"];
    const std::string userId(before["identity"]["userId"].asString().value_or(""));
    ASSERT_TRUE(before["lastPrizeWheelReward"].asNumber()) << "counted from the account's creation";

    // The wait is counted from the account's creation, so a fresh guest gets UNCHANGED and no
    // reward is created.
    const Value early = parsed(s.post("/common/dailyPrizeWheel", {{"d", ""}}, session));
    EXPECT_EQ(early["status"].asString(), "UNCHANGED") << "a new account waits 20 hours";

    ASSERT_EQ(s.post("/_devserver/player", {{"userId", userId}, {"wheelDue", "1"}})->status, 200);
    const Value due = parsed(s.post("/common/playerData", {{"d", "0"}}, session))["player"];
    // 72000000 ms are the 20 hours of the wait. The time must have moved back by at least that
    // much, less a minute of tolerance for the time that passed since the account was created.
    EXPECT_LE(*due["lastPrizeWheelReward"].asNumber(), *before["lastPrizeWheelReward"].asNumber() - 72000000 + 60000);
    // Round 0 lands on wedge 0 and round 1 on wedge 1, so spin serves as the expected day count
    // and as the index of both value lists. That holds while the rounds stay below the number of
    // wedges, which is 8.
    for (int spin = 0; spin < 2; ++spin) {
        SCOPED_TRACE(spin);
        const Value wheel = parsed(s.post("/common/dailyPrizeWheel", {{"d", ""}}, session));
        ASSERT_EQ(wheel["status"].asString(), "OK");
        EXPECT_EQ(wheel["_type"].asString(), "com.vantrelgames.common.data.PrizeWheelPendingReward");
        ASSERT_EQ(wheel["wedgeValues"].asArray()->size(), 8u);
        EXPECT_EQ(wheel["wedgeIndex"].asNumber(), spin) << "the day count modulo the wedges";
        EXPECT_EQ(wheel["activeDays"].asNumber(), spin);
        const double wedge = *wheel["wedgeValues"][spin].asNumber();
        const double bonus = *wheel["dayValues"][spin].asNumber();
        // The payout adds the day's bonus to the wedge that was hit; the two parts are listed
        // separately in the answer.
        EXPECT_EQ(wheel["payoutAmount"].asNumber(), wedge + bonus);
        // The spin itself restarts the wait, before its reward has been claimed.
        EXPECT_EQ(parsed(s.post("/common/dailyPrizeWheel", {{"d", ""}}, session))["status"].asString(), "UNCHANGED");

        const Value inbox = parsed(s.post("/common/playerData", {{"d", "0"}}, session))["player"]["pendingRewards"];
        ASSERT_EQ(inbox.asArray()->size(), 1u);
        // Numbers are read as doubles. The cast lets claim write the time as plain digits, without
        // a decimal part.
        const auto created = static_cast<int64_t>(*wheel["created"].asNumber());
        const Value results = parsed(s.post(
            "/common/acceptReward", {{"pendindRewardClaims", "[" + claim(created, "com.vantrelgames.common.data.PrizeWheelPendingReward") + "]"}},
            session));
        EXPECT_EQ(results[0]["result"].asString(), "SUCCESS");
        // Makes the wheel due for the next round. The claim above matters as well: without it the
        // next round would find two rewards in the inbox.
        ASSERT_EQ(s.post("/_devserver/player", {{"userId", userId}, {"wheelDue", "1"}})->status, 200);
    }
}
