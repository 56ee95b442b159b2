#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "platform/json/JsonWriter.h"
#include "server/dataModel/AcceptPendingRewardResult.h"
#include "server/dataModel/AdViewPendingReward.h"
#include "server/dataModel/CompetitionPlayer.h"
#include "server/dataModel/LevelUpPendingAward.h"
#include "server/dataModel/PendingRewardClaim.h"
#include "server/dataModel/PrizeWheelPendingReward.h"
#include "server/dataModel/RateAppPendingAward.h"
#include "server/dataModel/TournamentPendingReward.h"
#include "server/dataModel/ViralRequestPendingReward.h"
#include "src/server/support/PlayerModelFixture.h"

namespace lumi {
namespace {

using testing::PlayerModelFixture;
using testing::RecordMapping;

struct KindRow {
    const char* type;        // the "_type" the server sends
    const char* rewardType;  // what the record answers
    std::function<bool(const std::shared_ptr<PendingReward>&)> isKind;
};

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
    };
    for (const auto& row : rows) {
        PlayerModelFixture fixture;
        auto model = fixture.make<PlayerModel>();
        fixture.apply(*model, std::string(R"({"pendingRewards": [{"_type": ")") + row.type + R"(", "created": 7}]})");
        ASSERT_EQ(model->pendingRewards->size(), 1u) << row.type;
        const auto& held = model->pendingRewards->front();
        EXPECT_TRUE(row.isKind(held)) << row.type;
        EXPECT_EQ(held->rewardType(), row.rewardType);
        EXPECT_EQ(held->created, Date{7}) << row.type;
        EXPECT_TRUE(fixture.mapping.errors.reports.empty()) << row.type;
    }
}

TEST(PendingRewardKindsTest, the_fields_of_each_kind_are_read_by_their_server_names) {
    RecordMapping mapping;
    const auto level = mapping.build<LevelUpPendingAward>(
        R"({"level": 12, "rewardTicketId": "T9", "rewards": [{"_type": "com.vantrelgames.slots.ChipsGrant", "amount": 300,
            "quantity": 2, "spins": 4, "xp": 5, "_t": "c", "specId": 8}]})");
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
    ASSERT_TRUE(gift->sender);
    EXPECT_EQ(gift->sender->userId(), "42");
    EXPECT_TRUE(gift->giftBack);
    EXPECT_EQ(json::write(gift->viralRecord), R"({"requestId":"r1"})");

    const auto ad = mapping.build<AdViewPendingReward>(R"({"placement": "lobby_bonus"})");
    EXPECT_EQ(ad->placement, std::optional<std::string>("lobby_bonus"));
    EXPECT_TRUE(mapping.errors.reports.empty());

    // A grant made on the client counts one of its kind; a spec id that no data gave is unset.
    const GrantableGeneric fresh;
    EXPECT_EQ(fresh.quantity, 1);
    EXPECT_EQ(fresh.amount, 0);
    EXPECT_TRUE(std::isnan(fresh.specId));
}

// Which stored record is the same reward as which given one: the stored record's kind decides.
TEST(PendingRewardKindsTest, the_stored_records_kind_decides_whether_two_rewards_are_the_same) {
    auto at = [](auto reward, double ms) {
        reward->created = Date{ms};
        return reward;
    };
    auto ad = [&](const char* placement, double ms) {
        auto r = at(std::make_shared<AdViewPendingReward>(), ms);
        r->placement = placement;
        return r;
    };
    auto tournament = [&](uint32_t feedId, double ms) {
        auto r = at(std::make_shared<TournamentPendingReward>(), ms);
        r->feedId = feedId;
        return r;
    };
    struct Row {
        const char* name;
        std::shared_ptr<PendingReward> stored, given;
        bool same;
    };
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
    };
    for (const auto& row : rows) EXPECT_EQ(row.stored->equals(row.given), row.same) << row.name;
}

TEST(PendingRewardKindsTest, a_rewards_chips_are_its_chips_grants_alone) {
    RecordMapping mapping;
    const auto award = mapping.build<RateAppPendingAward>(R"({"rewards": [
        {"_type": "com.vantrelgames.slots.ChipsGrant", "amount": 100},
        {"_type": "com.vantrelgames.slots.rewards.GrantXPReward", "xp": 50, "amount": 7},
        {"_type": "com.vantrelgames.slots.ChipsGrant", "amount": 25},
        {"_type": "com.vantrelgames.slots.rewards.GrantChipReward", "amount": 1000},
        {"amount": 3}]})");
    EXPECT_EQ(award->chips(), 125);
    EXPECT_EQ(RateAppPendingAward().chips(), 0);
}

TEST(PendingRewardKindsTest, a_claim_copies_the_rewards_kind_and_time_and_comes_from_the_inbox) {
    LevelUpPendingAward award;
    award.created = Date{1'700'000'123'456};
    PendingRewardClaim claim;
    claim.setData(award);
    EXPECT_EQ(claim.source, "inbox");

    RecordMapping mapping;
    const Value written = mapping.mapper.toObject(Value(std::make_shared<PendingRewardClaim>(claim)));
    EXPECT_EQ(json::write(written),
              R"({"rewardType":"com.vantrelgames.common.LevelUpPendingAward","created":1700000123456,"source":"inbox"})");
}

TEST(PendingRewardKindsTest, a_claims_answer_builds_its_reward_as_its_own_kind) {
    RecordMapping mapping;
    const auto ok = mapping.build<AcceptPendingRewardResult>(
        R"({"result": "SUCCESS", "grants": {"chips": 5},
            "reward": {"_type": "com.vantrelgames.common.AdViewPendingReward", "created": 3, "placement": "p"}})");
    ASSERT_TRUE(std::dynamic_pointer_cast<AdViewPendingReward>(ok->reward));
    EXPECT_EQ(ok->reward->created, Date{3});
    EXPECT_TRUE(ok->succeeded());
    EXPECT_EQ(json::write(ok->grants), R"({"chips":5})");

    const auto failed = mapping.build<AcceptPendingRewardResult>(R"({"result": "FAIL"})");
    EXPECT_FALSE(failed->succeeded());
    EXPECT_FALSE(AcceptPendingRewardResult().succeeded());
}

TEST(PendingRewardKindsTest, a_competition_player_without_data_has_no_last_score_and_counts_up_in_half_a_second) {
    const CompetitionPlayer player;
    EXPECT_EQ(player.lastScore, -1);
    EXPECT_EQ(player.bangUpDuration, 0.5);
}

}  // namespace
}  // namespace lumi
