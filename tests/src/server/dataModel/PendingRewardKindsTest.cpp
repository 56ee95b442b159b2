/*
 * Pins how pending rewards behave from server JSON to claim. The "_type" text selects the C++
 * kind, and that kind then decides which fields are read, how many chips the reward counts and
 * which other reward it equals. Some tests go through a whole player model, others build a single
 * record with RecordMapping or construct it directly to see its defaults. The last tests follow a
 * reward into the claim sent for it and the answer that comes back, and check a competition
 * player's starting values.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "platform/json/JsonWriter.h"
#include "server/dataModel/AcceptPendingRewardResult.h"
#include "server/dataModel/AdViewPendingReward.h"
#include "server/dataModel/ChallengeCompletedReward.h"
#include "server/dataModel/ChipAmountData.h"
#include "server/dataModel/CompetitionPendingReward.h"
#include "server/dataModel/CompetitionPlayer.h"
#include "server/dataModel/LevelUpPendingAward.h"
#include "server/dataModel/PendingRewardClaim.h"
#include "server/dataModel/PrizeWheelPendingReward.h"
#include "server/dataModel/PromotionPendingReward.h"
#include "server/dataModel/RateAppPendingAward.h"
#include "server/dataModel/RewardTicketPendingReward.h"
#include "server/dataModel/SuperWheelPendingReward.h"
#include "server/dataModel/TournamentPendingReward.h"
#include "server/dataModel/ViralRequestPendingReward.h"
#include "src/server/support/PlayerModelFixture.h"

namespace lumi {
namespace {

using testing::PlayerModelFixture;
using testing::RecordMapping;

// One server class name with the two answers expected from the record built for it. The two texts
// differ for the plain reward and the plain wheel, which answer an empty rewardType.
struct KindRow {
    const char* type;        // the "_type" the server sends
    const char* rewardType;  // what the record answers
    // Tests the dynamic type of the held record, because the inbox stores every kind behind a
    // PendingReward pointer.
    std::function<bool(const std::shared_ptr<PendingReward>&)> isKind;
};

// Makes a predicate that is true when the record can be cast to Kind. A dynamic cast also accepts
// classes derived from Kind, so the PendingReward row passes for any non-null record and relies on
// its empty rewardType for a closer check.
template <typename Kind>
std::function<bool(const std::shared_ptr<PendingReward>&)> is() {
    return [](const std::shared_ptr<PendingReward>& r) { return std::dynamic_pointer_cast<Kind>(r) != nullptr; };
}

TEST(PendingRewardKindsTest, each_kind_in_player_data_stays_in_the_inbox_as_itself_and_names_its_server_class) {
    const KindRow rows[] = {
        {"com.vantrelgames.common.LevelUpPendingAward", "com.vantrelgames.common.LevelUpPendingAward",
         is<LevelUpPendingAward>()},
        {"com.vantrelgames.common.RateAppPendingAward", "com.vantrelgames.common.RateAppPendingAward",
         is<RateAppPendingAward>()},
        {"com.vantrelgames.common.AdViewPendingReward", "com.vantrelgames.common.AdViewPendingReward",
         is<AdViewPendingReward>()},
        {"com.vantrelgames.tzc.TournamentPendingReward", "com.vantrelgames.tzc.TournamentPendingReward",
         is<TournamentPendingReward>()},
        {"com.vantrelgames.social.ViralRequestPendingReward", "com.vantrelgames.social.ViralRequestPendingReward",
         is<ViralRequestPendingReward>()},
        {"com.vantrelgames.common.data.PrizeWheelPendingReward", "com.vantrelgames.common.data.PrizeWheelPendingReward",
         is<PrizeWheelPendingReward>()},
        {"com.vantrelgames.common.PendingReward", "", is<PendingReward>()},
        {"com.vantrelgames.common.data.WheelPendingReward", "", is<WheelPendingReward>()},
        {"com.vantrelgames.common.data.SuperWheelPendingReward", "com.vantrelgames.common.data.SuperWheelPendingReward",
         is<SuperWheelPendingReward>()},
        {"com.vantrelgames.tzc.CompetitionPendingReward", "com.vantrelgames.tzc.CompetitionPendingReward",
         is<CompetitionPendingReward>()},
        {"com.vantrelgames.common.ChallengeCompletedReward", "com.vantrelgames.common.ChallengeCompletedReward",
         is<ChallengeCompletedReward>()},
        {"com.vantrelgames.common.PromotionPendingReward", "com.vantrelgames.common.PromotionPendingReward",
         is<PromotionPendingReward>()},
        {"com.kelvaro.Entities.Rewards.RewardTicketPendingReward", "com.kelvaro.Entities.Rewards.RewardTicketPendingReward",
         is<RewardTicketPendingReward>()},
    };
    for (const auto& row : rows) {
        // A fresh fixture and model for each row keep the inbox at one entry and stop an error
        // report from one kind showing up under the next.
        PlayerModelFixture fixture;
        auto model = fixture.make<PlayerModel>();
        // The row's type is spliced into otherwise identical player data, so the class name is the
        // only thing that varies between rows.
        fixture.apply(*model, std::string(R"({"pendingRewards": [{"_type": ")") + row.type + R"(", "created": 7}]})");
        // Ends the test if the record was dropped, because front() on an empty inbox would be
        // undefined behaviour.
        ASSERT_EQ(model->pendingRewards->size(), 1u) << row.type;
        const auto& held = model->pendingRewards->front();
        EXPECT_TRUE(row.isKind(held)) << row.type;
        EXPECT_EQ(held->rewardType(), row.rewardType);
        EXPECT_EQ(held->created, Date{7}) << row.type;
        // A record can be held and still have caused a report while being mapped, so the empty
        // list is checked separately from the type.
        EXPECT_TRUE(fixture.mapping.errors.reports.empty()) << row.type;
    }
}

TEST(PendingRewardKindsTest, the_fields_of_each_kind_are_read_by_their_server_names) {
    RecordMapping mapping;
    // The grant list is nested data: each entry is built as a record of its own and keeps its
    // server class name as grantType().
    const auto level = mapping.build<LevelUpPendingAward>(
        R"({"level": 12, "rewardTicketId": "T9", "rewards": [{"_type": "com.vantrelgames.slots.ChipsGrant", "amount": 300,
            "quantity": 2, "spins": 4, "xp": 5, "_t": "c", "specId": 8}]})");
    // The size is asserted before rewards[0] is read further down; a failed ASSERT leaves the
    // test, while a failed EXPECT would run on into the missing element.
    ASSERT_EQ(level->rewards.size(), 1u);
    EXPECT_EQ(level->level, 12);
    EXPECT_EQ(level->rewardTicketId, std::optional<std::string>("T9"));
    const auto& grant = *level->rewards[0];
    EXPECT_EQ(grant.grantType(), "com.vantrelgames.slots.ChipsGrant");
    EXPECT_EQ(grant.amount, 300);
    EXPECT_EQ(grant.quantity, 2);
    EXPECT_EQ(grant.spins, 4);
    EXPECT_EQ(grant.xp, 5);
    EXPECT_EQ(grant.specId, 8);
    EXPECT_EQ(grant._t, std::optional<std::string>("c"));

    // The feed id 4000000000 is above the signed 32-bit limit of 2147483647 but fits in an
    // unsigned 32-bit field, so this value would expose a change to a signed type.
    const auto tournament = mapping.build<TournamentPendingReward>(
        R"({"place": 2, "chips": 5000, "feedId": 4000000000, "gameType": "SLOTS", "gameId": 77, "specId": 3, "refund": true})");
    EXPECT_EQ(tournament->place, 2);
    EXPECT_EQ(tournament->chips, 5000);
    EXPECT_EQ(tournament->feedId, 4000000000u);
    EXPECT_EQ(tournament->gameType, std::optional<std::string>("SLOTS"));
    EXPECT_EQ(tournament->gameId, 77);
    EXPECT_EQ(tournament->specId, 3);
    EXPECT_TRUE(tournament->refund);

    const auto gift = mapping.build<ViralRequestPendingReward>(
        R"({"giftBack": true, "sender": {"userId": "42"}, "viralRecord": {"requestId": "r1"}})");
    // The sender is a nested record behind a pointer, so its presence is asserted before the user
    // id is read through it.
    ASSERT_TRUE(gift->sender);
    EXPECT_EQ(gift->sender->userId(), "42");
    EXPECT_TRUE(gift->giftBack);
    // viralRecord has no typed fields here: it is held as generic data, and writing it back as
    // JSON is the simplest way to compare its content.
    EXPECT_EQ(json::write(gift->viralRecord), R"({"requestId":"r1"})");

    const auto ad = mapping.build<AdViewPendingReward>(R"({"placement": "lobby_bonus"})");
    EXPECT_EQ(ad->placement, std::optional<std::string>("lobby_bonus"));

    // Every number differs from its neighbours except payoutAmount and the second wedge value, so
    // two amounts swapped in the field table would fail. The 250.5 shows that wedge values and
    // payout keep their fractions.
    const auto wheel = mapping.build<PrizeWheelPendingReward>(
        R"({"wedgeIndex": 3, "wedgeValues": [100, 250.5], "payoutAmount": 250.5, "activeDays": 4, "levelUp": true,
            "activeFriends": 2, "activeFriendsAmount": 20, "levelAmount": 30, "dayAmount": 40, "vipAmount": 50,
            "vipPoints": 6, "level": 9, "signedData": "sig", "dayValues": [1, 2]})");
    EXPECT_EQ(wheel->wedgeIndex, 3);
    EXPECT_EQ(wheel->wedgeValues, (std::vector<double>{100, 250.5}));
    EXPECT_EQ(wheel->payoutAmount, 250.5);
    EXPECT_EQ(wheel->activeDays, 4);
    EXPECT_TRUE(wheel->levelUp);
    EXPECT_EQ(wheel->activeFriends, 2);
    EXPECT_EQ(wheel->activeFriendsAmount, 20);
    EXPECT_EQ(wheel->levelAmount, 30);
    EXPECT_EQ(wheel->dayAmount, 40);
    EXPECT_EQ(wheel->vipAmount, 50);
    EXPECT_EQ(wheel->vipPoints, 6);
    EXPECT_EQ(wheel->level, 9);
    EXPECT_EQ(wheel->signedData, std::optional<std::string>("sig"));
    // dayValues stays generic data like the viral record, unlike wedgeValues, which is converted
    // to a vector of doubles.
    EXPECT_EQ(json::write(wheel->dayValues), "[1,2]");

    const auto competition = mapping.build<CompetitionPendingReward>(
        R"({"place": 1, "payout": 9000, "competitionId": 12, "gameId": 13, "specId": 14})");
    EXPECT_EQ(competition->place, 1);
    EXPECT_EQ(competition->payout, 9000);
    EXPECT_EQ(competition->competitionId, 12);
    EXPECT_EQ(competition->gameId, 13);
    EXPECT_EQ(competition->specId, 14);

    // The key is spelled "promotionID" with a capital ID, while other records use "Id" as in
    // "competitionId" and "ticketId". Names are matched as the server writes them.
    const auto promotion = mapping.build<PromotionPendingReward>(
        R"({"promotionID": 21, "rewards": [{"_type": "com.vantrelgames.slots.ChipsGrant", "amount": 40}]})");
    EXPECT_EQ(promotion->promotionID, 21);
    ASSERT_EQ(promotion->rewards.size(), 1u);
    const auto challenge = mapping.build<ChallengeCompletedReward>(
        R"({"rewards": [{"_type": "com.vantrelgames.slots.ChipsGrant", "amount": 60}]})");
    ASSERT_EQ(challenge->rewards.size(), 1u);
    const auto ticket = mapping.build<RewardTicketPendingReward>(R"({"ticketId": "TK-1"})");
    EXPECT_EQ(ticket->ticketId, std::optional<std::string>("TK-1"));
    const auto amount = mapping.build<ChipAmountData>(R"({"base": 100, "levelBonus": 10})");
    // The bonus is multiplied by the level and added to the base: 100 + 3 * 10 = 130.
    EXPECT_EQ(amount->compute(3), 130);
    // One mapping serves all the builds above, so this single check covers the reports of each of
    // them.
    EXPECT_TRUE(mapping.errors.reports.empty());

    // A grant made on the client counts one of its kind; a spec id that no data gave is unset.
    const GrantableGeneric fresh;
    EXPECT_EQ(fresh.quantity, 1);
    EXPECT_EQ(fresh.amount, 0);
    // NaN compares unequal to everything, itself included, so an unset spec id has to be tested
    // with isnan and never with ==.
    EXPECT_TRUE(std::isnan(fresh.specId));
}

// Which stored record is the same reward as which given one: the stored record's kind decides.
TEST(PendingRewardKindsTest, the_stored_records_kind_decides_whether_two_rewards_are_the_same) {
    // Stamps a creation time on a reward and returns the same pointer. The auto parameter keeps
    // the concrete type, which the helpers below need to reach fields such as placement or feedId.
    auto at = [](auto reward, double ms) {
        reward->created = Date{ms};
        return reward;
    };
    auto ad = [&](const char* placement, double ms) {
        auto r = at(std::make_shared<AdViewPendingReward>(), ms);
        r->placement = placement;
        return r;
    };
    // A feed id of 0 stands for having no feed, as the rows named "no feed" use it.
    auto tournament = [&](uint32_t feedId, double ms) {
        auto r = at(std::make_shared<TournamentPendingReward>(), ms);
        r->feedId = feedId;
        return r;
    };
    auto promotion = [&](int32_t id, double ms) {
        auto r = at(std::make_shared<PromotionPendingReward>(), ms);
        r->promotionID = id;
        return r;
    };
    // The two rewards have separate roles: equals() is called on stored with given as its
    // argument, so swapping them can change the answer.
    struct Row {
        const char* name;
        std::shared_ptr<PendingReward> stored, given;
        bool same;
    };
    // The plain reward, gift, competition, wheel base and ticket accept another kind with the same
    // time. Level-up, rating, both concrete wheels and challenge also require the same kind. An ad
    // adds its placement and a promotion its id. A tournament ignores time and matches on a
    // non-zero feed id: feed 9 at times 5 and 6 is the same reward, but 0 and 0 is not. Two
    // rewards without a time do not match either.
    const Row rows[] = {
        {"base, same time, any kind", at(std::make_shared<PendingReward>(), 5), at(std::make_shared<RateAppPendingAward>(), 5), true},
        {"base, other time", at(std::make_shared<PendingReward>(), 5), at(std::make_shared<PendingReward>(), 6), false},
        {"base without a time", std::make_shared<PendingReward>(), std::make_shared<PendingReward>(), false},
        {"gift, same time, any kind", at(std::make_shared<ViralRequestPendingReward>(), 5),
         at(std::make_shared<PendingReward>(), 5), true},
        {"level-up, same time, same kind", at(std::make_shared<LevelUpPendingAward>(), 5),
         at(std::make_shared<LevelUpPendingAward>(), 5), true},
        {"level-up, same time, base", at(std::make_shared<LevelUpPendingAward>(), 5), at(std::make_shared<PendingReward>(), 5),
         false},
        {"rating, same time, level-up", at(std::make_shared<RateAppPendingAward>(), 5),
         at(std::make_shared<LevelUpPendingAward>(), 5), false},
        {"wheel, same time, base", at(std::make_shared<PrizeWheelPendingReward>(), 5), at(std::make_shared<PendingReward>(), 5),
         false},
        {"ad, same placement and time", ad("lobby", 5), ad("lobby", 5), true},
        {"ad, other placement", ad("lobby", 5), ad("slots", 5), false},
        {"ad, other time", ad("lobby", 5), ad("lobby", 6), false},
        {"tournament, same feed, other times", tournament(9, 5), tournament(9, 6), true},
        {"tournament, other feed", tournament(9, 5), tournament(8, 5), false},
        {"tournament, no feed on either", tournament(0, 5), tournament(0, 5), false},
        {"tournament, no feed on the given one", tournament(9, 5), tournament(0, 5), false},
        {"tournament, base of the same time", tournament(9, 5), at(std::make_shared<PendingReward>(), 5), false},
        {"competition, same time, level-up", at(std::make_shared<CompetitionPendingReward>(), 5),
         at(std::make_shared<LevelUpPendingAward>(), 5), true},
        {"level-up, same time, competition", at(std::make_shared<LevelUpPendingAward>(), 5),
         at(std::make_shared<CompetitionPendingReward>(), 5), false},
        {"wheel base, same time, any kind", at(std::make_shared<WheelPendingReward>(), 5),
         at(std::make_shared<PendingReward>(), 5), true},
        {"ticket, same time, any kind", at(std::make_shared<RewardTicketPendingReward>(), 5),
         at(std::make_shared<AdViewPendingReward>(), 5), true},
        {"daily wheel, same time, super wheel", at(std::make_shared<PrizeWheelPendingReward>(), 5),
         at(std::make_shared<SuperWheelPendingReward>(), 5), false},
        {"super wheel, same time, daily wheel", at(std::make_shared<SuperWheelPendingReward>(), 5),
         at(std::make_shared<PrizeWheelPendingReward>(), 5), false},
        {"super wheel, same time, same kind", at(std::make_shared<SuperWheelPendingReward>(), 5),
         at(std::make_shared<SuperWheelPendingReward>(), 5), true},
        {"challenge, same time, same kind", at(std::make_shared<ChallengeCompletedReward>(), 5),
         at(std::make_shared<ChallengeCompletedReward>(), 5), true},
        {"challenge, same time, base", at(std::make_shared<ChallengeCompletedReward>(), 5),
         at(std::make_shared<PendingReward>(), 5), false},
        {"promotion, same id and time", promotion(21, 5), promotion(21, 5), true},
        {"promotion, other id", promotion(21, 5), promotion(22, 5), false},
        {"promotion, other time", promotion(21, 5), promotion(21, 6), false},
    };
    // A competition stored against a level-up gives true and the reverse gives false, so equality
    // here is not symmetric and callers must keep the order of the operands.
    for (const auto& row : rows) EXPECT_EQ(row.stored->equals(row.given), row.same) << row.name;
}

TEST(PendingRewardKindsTest, a_rewards_chips_are_its_chips_grants_alone) {
    RecordMapping mapping;
    // Only grants whose class name is the ChipsGrant one are added: 100 + 25 = 125. The XP grant's
    // amount of 7, the GrantChipReward's 1000 and the untyped entry's 3 are left out, although all
    // of them carry an amount.
    const auto award = mapping.build<RateAppPendingAward>(R"({"rewards": [
        {"_type": "com.vantrelgames.slots.ChipsGrant", "amount": 100},
        {"_type": "com.vantrelgames.slots.rewards.GrantXPReward", "xp": 50, "amount": 7},
        {"_type": "com.vantrelgames.slots.ChipsGrant", "amount": 25},
        {"_type": "com.vantrelgames.slots.rewards.GrantChipReward", "amount": 1000},
        {"amount": 3}]})");
    EXPECT_EQ(award->chips(), 125);
    // A reward with no grants sums to zero, so callers need no check for an empty list.
    EXPECT_EQ(RateAppPendingAward().chips(), 0);
}

// Each kind's chips as a screen that shows it counts them.
TEST(PendingRewardKindsTest, each_kind_pays_the_chips_its_data_carries) {
    RecordMapping mapping;
    // A shared fragment without outer braces, so each row can wrap it into an object for its own
    // kind. The expected sum is again 100 + 25, since the XP and GrantChipReward entries do not
    // count.
    const std::string grants = R"("rewards": [{"_type": "com.vantrelgames.slots.ChipsGrant", "amount": 100},
        {"_type": "com.vantrelgames.slots.rewards.GrantXPReward", "xp": 50},
        {"_type": "com.vantrelgames.slots.ChipsGrant", "amount": 25},
        {"_type": "com.vantrelgames.slots.rewards.GrantChipReward", "amount": 1000}])";
    // Two amounts near the 32-bit limit add up past it.
    const std::string large = R"("rewards": [{"_type": "com.vantrelgames.slots.ChipsGrant", "amount": 2000000000},
        {"_type": "com.vantrelgames.slots.ChipsGrant", "amount": 2000000000}])";
    // The expected chips are a double so that the row above the 32-bit range can be written and
    // compared exactly.
    struct Row {
        const char* name;
        std::shared_ptr<PendingReward> reward;
        double chips;
    };
    // Grant-based kinds sum their list, while the others take one field: payoutAmount for wheels,
    // chips for a tournament and payout for a competition. The ticket and the plain reward give 0.
    // In the large row 2000000000 + 2000000000 = 4000000000, which a signed 32-bit sum could not
    // hold.
    const Row rows[] = {
        {"level-up grants", mapping.build<LevelUpPendingAward>("{" + grants + "}"), 125},
        {"challenge grants", mapping.build<ChallengeCompletedReward>("{" + grants + "}"), 125},
        {"promotion grants", mapping.build<PromotionPendingReward>("{" + grants + "}"), 125},
        {"ad grants", mapping.build<AdViewPendingReward>("{" + grants + "}"), 125},
        {"rating grants", mapping.build<RateAppPendingAward>("{" + grants + "}"), 125},
        {"an empty list", mapping.build<LevelUpPendingAward>(R"({"rewards": []})"), 0},
        {"amounts past 32 bits", mapping.build<LevelUpPendingAward>("{" + large + "}"), 4'000'000'000.0},
        {"daily wheel", mapping.build<PrizeWheelPendingReward>(R"({"payoutAmount": 7500})"), 7500},
        {"super wheel", mapping.build<SuperWheelPendingReward>(R"({"payoutAmount": 90000})"), 90000},
        {"wheel without a payout", std::make_shared<SuperWheelPendingReward>(), 0},
        {"tournament", mapping.build<TournamentPendingReward>(R"({"chips": 5000})"), 5000},
        {"tournament without chips", std::make_shared<TournamentPendingReward>(), 0},
        {"competition", mapping.build<CompetitionPendingReward>(R"({"payout": 1200})"), 1200},
        {"ticket", mapping.build<RewardTicketPendingReward>(R"({"ticketId": "T"})"), 0},
        {"base", std::make_shared<PendingReward>(), 0},
    };
    for (const auto& row : rows) {
        // A build that failed would leave a null pointer in the table, so it is caught by name
        // before the virtual call.
        ASSERT_TRUE(row.reward) << row.name;
        // Called through the base pointer, so this also shows that each kind's own rule is reached
        // without knowing the kind.
        EXPECT_EQ(row.reward->rewardChips(), row.chips) << row.name;
    }
}

TEST(PendingRewardKindsTest, a_claim_copies_the_rewards_kind_and_time_and_comes_from_the_inbox) {
    LevelUpPendingAward award;
    // The last three digits are non-zero so that a time rounded to seconds on the way to the
    // server would be noticed.
    award.created = Date{1'700'000'123'456};
    PendingRewardClaim claim;
    // Only the kind's class name and the creation time are taken over; together with the source
    // they are all that the written claim holds.
    claim.setData(award);
    EXPECT_EQ(claim.source, "inbox");

    RecordMapping mapping;
    // The claim is copied into a shared pointer because the mapper receives records inside a Value
    // that shares ownership.
    const Value written = mapping.mapper.toObject(Value(std::make_shared<PendingRewardClaim>(claim)));
    // The complete text is compared, so an extra field, a missing one or a changed order of fields
    // fails, and so does a time written in exponent form.
    EXPECT_EQ(json::write(written),
              R"({"rewardType":"com.vantrelgames.common.LevelUpPendingAward","created":1700000123456,"source":"inbox"})");
}

TEST(PendingRewardKindsTest, a_claims_answer_builds_its_reward_as_its_own_kind) {
    RecordMapping mapping;
    // The nested reward carries its own "_type", which selects its class just as it does for
    // rewards in the player's inbox.
    const auto ok = mapping.build<AcceptPendingRewardResult>(
        R"({"result": "SUCCESS", "grants": {"chips": 5},
            "reward": {"_type": "com.vantrelgames.common.AdViewPendingReward", "created": 3, "placement": "p"}})");
    // Asserted first because the cast also fails on a null reward, and the next line dereferences
    // it.
    ASSERT_TRUE(std::dynamic_pointer_cast<AdViewPendingReward>(ok->reward));
    EXPECT_EQ(ok->reward->created, Date{3});
    EXPECT_TRUE(ok->succeeded());
    EXPECT_EQ(json::write(ok->grants), R"({"chips":5})");

    // "FAIL" arrives without a reward or grants, so an answer may hold nothing but its result.
    const auto failed = mapping.build<AcceptPendingRewardResult>(R"({"result": "FAIL"})");
    EXPECT_FALSE(failed->succeeded());
    // An answer that never received a result counts as not succeeded; success has to be stated by
    // the server.
    EXPECT_FALSE(AcceptPendingRewardResult().succeeded());
}

TEST(PendingRewardKindsTest, a_competition_player_without_data_has_no_last_score_and_counts_up_in_half_a_second) {
    const CompetitionPlayer player;
    // The start value is -1 rather than 0, so a player with no score yet can be told from one who
    // scored nothing.
    EXPECT_EQ(player.lastScore, -1);
    EXPECT_EQ(player.bangUpDuration, 0.5);
}

}  // namespace
}  // namespace lumi
