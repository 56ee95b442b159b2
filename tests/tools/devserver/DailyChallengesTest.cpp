// The local game server's day of challenges: progress from the player's own play, one reward
// per goal, carried while the inbox holds it, and a new day at midnight.
#include "tools/devserver/DailyChallenges.h"

#include <gtest/gtest.h>

#include "platform/json/JsonWriter.h"
#include "platform/value/Array.h"
#include "platform/value/Object.h"
#include "tools/devserver/RewardInbox.h"

namespace lumi::devserver {
namespace {

// Half a day into day 20000. DAY_MS / 2 therefore remains until the reset, and kNoon + DAY_MS / 2
// is the first millisecond of day 20001.
constexpr int64_t kNoon = 20000 * DailyChallenges::DAY_MS + DailyChallenges::DAY_MS / 2;

class DailyChallengesTest : public ::testing::Test {
protected:
    DailyChallengesTest() { challenges.setDemoSpecId(100); }
    Value list(int64_t now = kNoon) { return challenges.progress("p1", now)["challenges"]; }
    // A missing challenge or progression reads as -1, so it can't be mistaken for a challenge that
    // stands at zero.
    double progression(int index, int64_t now = kNoon) { return list(now)[index]["progression"].asNumber().value_or(-1); }

    // Must stay declared before challenges, which is built with a reference to it: members are
    // constructed in the order of declaration.
    RewardInbox inbox;
    DailyChallenges challenges{inbox};
};

TEST_F(DailyChallengesTest, three_challenges_count_the_players_play_and_the_reset_is_at_midnight) {
    const Value answer = challenges.progress("p1", kNoon);
    EXPECT_EQ(answer["millisecondsUntilReset"].asNumber(), DailyChallenges::DAY_MS / 2);
    const Value l = answer["challenges"];
    ASSERT_EQ(l.asArray()->size(), 3u);
    EXPECT_EQ(*l[0]["_type"].asString(), "com.vantrelgames.challenges.ChipsChallenge");
    EXPECT_EQ(*l[1]["_type"].asString(), "com.vantrelgames.challenges.SpinChallenge");
    EXPECT_EQ(l[1]["gameSpecID"].asNumber(), 100);
    EXPECT_EQ(*l[2]["_type"].asString(), "com.vantrelgames.challenges.TournamentEntryChallenge");
    EXPECT_TRUE(l[0]["gameSpecID"].isNull());

    // Of these spins the second is at another machine and brings 0 chips, and the third belongs to
    // p2. Player p1 is left with 1200 chips and one counted spin at machine 100.
    challenges.spun("p1", 100, 1200, kNoon);
    challenges.spun("p1", 101, 0, kNoon);
    challenges.spun("p2", 100, 900, kNoon);
    EXPECT_EQ(progression(0), 1200);
    EXPECT_EQ(progression(1), 1) << "spins at the demo machine only";
    // The next day starts over, with other ids.
    const int64_t tomorrow = kNoon + DailyChallenges::DAY_MS / 2;
    EXPECT_EQ(progression(0, tomorrow), 0);
    // kNoon - 1 still lies in day 20000, so the ids are compared across the day boundary. The day
    // follows from the time passed in, even when an earlier time is asked for after a later one.
    EXPECT_NE(list(tomorrow)[0]["challengeID"].asNumber(), list(kNoon - 1)[0]["challengeID"].asNumber());
}

TEST_F(DailyChallengesTest, a_goal_reached_puts_one_reward_in_the_inbox_carried_until_it_is_claimed) {
    // One entry reaches the goal. The second must neither raise the progression to 2 nor put
    // another reward in the inbox.
    challenges.enteredTournament("p1", kNoon);
    challenges.enteredTournament("p1", kNoon);
    const Value entry = list()[2];
    EXPECT_EQ(entry["progression"].asNumber(), 1) << "never above the goal";
    ASSERT_TRUE(entry["reward"].asObject());
    EXPECT_EQ(*entry["reward"]["_type"].asString(), DailyChallenges::REWARD_TYPE);
    EXPECT_EQ(inbox.pendingRewards("p1").asArray()->size(), 1u) << "one reward";
    // A claim names its reward by type and creation time, so created is copied from the listed
    // reward exactly as it was written there.
    const std::string claim = R"([{"rewardType":")" + std::string(DailyChallenges::REWARD_TYPE) + R"(","created":)" +
                              json::write(entry["reward"]["created"]) + "}]";
    EXPECT_EQ(inbox.accept("p1", claim).chips, DailyChallenges::PRIZE);
    // Once claimed, the reward has left the inbox and the challenge stops carrying it, although
    // its goal remains reached for the day.
    EXPECT_TRUE(list()[2]["reward"].isNull());
}

TEST_F(DailyChallengesTest, switched_off_the_day_has_no_challenges_and_play_counts_nothing) {
    challenges.setEnabled(false);
    challenges.enteredTournament("p1", kNoon);
    EXPECT_EQ(list().asArray()->size(), 0u);
    EXPECT_EQ(inbox.pendingRewards("p1").asArray()->size(), 0u);
    challenges.setEnabled(true);
    // The entry made while challenges were off isn't caught up on when they are switched on again.
    EXPECT_EQ(progression(2), 0);
}

TEST_F(DailyChallengesTest, the_flag_adds_a_super_challenge) {
    challenges.setSuperChallenge(true);
    const Value l = list();
    // The extra challenge is appended at index 3, so the indexes 0 to 2 used by the other tests
    // keep their meaning.
    ASSERT_EQ(l.asArray()->size(), 4u);
    EXPECT_EQ(*l[3]["_type"].asString(), "com.vantrelgames.challenges.WinChallenge");
}

}  // namespace
}  // namespace lumi::devserver
