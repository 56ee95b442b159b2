/*
 * Exercises the ways of claiming pending rewards, which share the same steps (send the claim,
 * empty the inbox, add the chips) but take them in different orders. The fakes write into one log,
 * so a test can compare the whole sequence of calls. They also hold back the landing of the chips
 * or the service's answer until the test releases it, and the inbox and balance are checked on
 * both sides of that moment.
 */
#include "lobby/util/RewardClaim.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/enum/MessageBoxType.h"
#include "core/model/MessageBoxData.h"
#include "core/record/FunctionValue.h"
#include "core/service/IViralService.h"
#include "core/view/IChipSpinView.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "server/dataModel/LevelUpPendingAward.h"
#include "server/dataModel/TournamentPendingReward.h"
#include "server/model/VTGSlotsPlayerModel.h"
#include "src/server/support/PlayerModelFixture.h"
#include "src/lobby/support/RewardClaimFakes.h"
#include "src/server/support/SessionServiceFakes.h"

namespace lumi {
namespace {

using testing::HeldChipSpin;
using testing::HeldViral;
using testing::Log;

// The numbers in the expected claim lines match the created stamps given here, so each reward
// needs its own stamp to be told apart in the log.
std::shared_ptr<PendingReward> levelUp(double created, int32_t chips) {
    auto award = std::make_shared<LevelUpPendingAward>();
    award->created = Date{created};
    auto grant = std::make_shared<GrantableGeneric>();
    grant->_type = std::string(GrantableGeneric::CHIPS_CLASS);
    grant->amount = chips;
    award->rewards.push_back(grant);
    return award;
}

class RewardClaimTest : public ::testing::Test {
protected:
    // Member initialisers have run before this body, so a, b and kept already exist although they
    // are declared last. Each test starts from 1000 chips and an inbox of three.
    RewardClaimTest() {
        player->setChips(1000);
        player->pendingRewards = std::vector<std::shared_ptr<PendingReward>>{a, b, kept};
        players->disabled = false;
        IChipSpinView::setInstance(chipSpin);
    }
    // The overlay is set through a static function and would otherwise stay in place for the next
    // test, while this fake was built on a log that ends with the fixture.
    ~RewardClaimTest() override { IChipSpinView::setInstance({}); }

    std::size_t inbox() const { return player->pendingRewards->size(); }
    // What the log says, from that line on.
    Log since(std::size_t from) const { return Log(log.begin() + static_cast<std::ptrdiff_t>(from), log.end()); }

    // Stays ahead of the fakes: members are initialised in declaration order and destroyed in
    // reverse, and players, viral and chipSpin are all constructed with this log.
    Log log;
    testing::PlayerModelFixture fixture;
    std::shared_ptr<VTGSlotsPlayerModel> player = fixture.make<VTGSlotsPlayerModel>();
    std::shared_ptr<testing::FakePlayers> players = std::make_shared<testing::FakePlayers>(log);
    std::shared_ptr<HeldViral> viral = std::make_shared<HeldViral>(log);
    std::shared_ptr<HeldChipSpin> chipSpin = std::make_shared<HeldChipSpin>(log);
    RewardClaim claim{players, player, viral};
    std::shared_ptr<PendingReward> a = levelUp(1, 100);
    std::shared_ptr<PendingReward> b = levelUp(2, 25);
    std::shared_ptr<PendingReward> kept = levelUp(3, 7);
};

TEST_F(RewardClaimTest, the_flight_claims_removes_and_flies_in_one_frame_and_books_when_the_last_chip_lands) {
    claim.flyToHud({a, b}, Point{40, 60});
    // The flight carries the balance to arrive at, not the amount won: 1000 + 100 + 25 = 1125.
    EXPECT_EQ(log, (Log{"disablePlayerUpdate on", "claim 1 2 without callbacks", "fly 1125 from 40,60"}));
    EXPECT_EQ(inbox(), 1u) << "both gone before any answer";
    EXPECT_EQ(player->chips(), 1000) << "nothing booked while the chips fly";
    chipSpin->land();
    // Skips the three lines compared above. Player updates stay paused for the whole flight and
    // resume after the landing.
    EXPECT_EQ(since(3), (Log{"landed", "disablePlayerUpdate off"}));
    EXPECT_EQ(player->chips(), 1125);
    EXPECT_EQ(player->pendingRewards->front(), kept);
}

TEST_F(RewardClaimTest, without_an_overlay_the_chips_land_at_once_and_are_still_booked) {
    IChipSpinView::setInstance({});
    bool landed = false;
    // No land() follows, so the callback must have run by the time flyToHud returns.
    claim.flyToHud({a}, Point{}, [&] { landed = true; });
    EXPECT_TRUE(landed);
    EXPECT_EQ(log, (Log{"disablePlayerUpdate on", "claim 1 without callbacks", "disablePlayerUpdate off"}));
    EXPECT_EQ(player->chips(), 1100);
}

TEST_F(RewardClaimTest, booked_on_the_answer_adds_the_chips_on_success_and_nothing_on_failure) {
    struct Row {
        const char* name;
        bool succeeds;
        double booked;
    };
    for (const Row& row : {Row{"success", true, 125}, Row{"failure", false, 0}}) {
        // Both rows share one fixture, so balance and inbox are reset here. The log keeps growing,
        // and from marks where this row's lines begin.
        player->setChips(1000);
        player->pendingRewards = std::vector<std::shared_ptr<PendingReward>>{a, b, kept};
        const std::size_t from = log.size();
        // Starts at a value that neither row expects, so a callback reporting 0 on failure differs
        // from one that never ran.
        double told = -1;
        claim.bookOnAnswer({a, b}, [&](double chips) { told = chips; });
        EXPECT_EQ(since(from), (Log{"disablePlayerUpdate on", "claim 1 2 with callbacks"})) << row.name;
        EXPECT_EQ(inbox(), 1u) << row.name << ": removed right after the request";
        EXPECT_EQ(player->chips(), 1000) << row.name;
        (row.succeeds ? viral->success : viral->failure)({});
        EXPECT_EQ(log.back(), "disablePlayerUpdate off") << row.name;
        EXPECT_EQ(player->chips(), 1000 + row.booked) << row.name;
        EXPECT_EQ(told, row.booked) << row.name;
    }
}

TEST_F(RewardClaimTest, booked_on_the_answer_without_a_service_to_ask_books_nothing_and_resumes_updates) {
    // An empty weak_ptr locks to null, so no answer can ever arrive. The pause has to be lifted in
    // the same call, and the callback still hears 0.
    const RewardClaim alone{players, player, std::weak_ptr<IViralService>()};
    double told = -1;
    alone.bookOnAnswer({a}, [&](double chips) { told = chips; });
    EXPECT_EQ(log, (Log{"disablePlayerUpdate on", "disablePlayerUpdate off"}));
    EXPECT_EQ(told, 0);
    EXPECT_EQ(player->chips(), 1000);
}

TEST_F(RewardClaimTest, removed_on_the_answer_keeps_the_inbox_until_the_answer_and_sets_the_flown_total_on_landing) {
    struct Row {
        const char* name;
        bool succeeds;
    };
    for (const Row& row : {Row{"success", true}, Row{"failure", false}}) {
        player->setChips(1000);
        player->pendingRewards = std::vector<std::shared_ptr<PendingReward>>{a, b, kept};
        const std::size_t from = log.size();
        int hidden = 0;
        claim.removeOnAnswer({a, b}, Point{5, 6}, [&] { ++hidden; });
        // The chips take off with the request, before the answer, while the inbox still holds all
        // three rewards.
        EXPECT_EQ(since(from), (Log{"disablePlayerUpdate on", "claim 1 2 with callbacks", "fly 1125 from 5,6"})) << row.name;
        EXPECT_EQ(inbox(), 3u) << row.name;
        (row.succeeds ? viral->success : viral->failure)({});
        EXPECT_EQ(inbox(), 1u) << row.name << ": removed whatever the answer said";
        EXPECT_EQ(hidden, 1) << row.name;
        // Changes the balance in mid-flight to tell setting from adding: an addition would end at
        // 400 + 125 = 525, whereas the flown total gives 1125.
        player->setChips(400);
        chipSpin->land();
        EXPECT_EQ(player->chips(), 1125) << row.name << ": the flown total, not an addition";
        EXPECT_EQ(log.back(), "disablePlayerUpdate off") << row.name;
    }
}

TEST_F(RewardClaimTest, a_chip_box_shows_the_chips_and_claims_removes_and_books_them_once_on_landing) {
    for (std::string_view type : {MessageBoxType::STORE_CONFIRMATION, MessageBoxType::REWARD_TICKET, MessageBoxType::RATE_APP}) {
        player->setChips(1000);
        player->pendingRewards = std::vector<std::shared_ptr<PendingReward>>{a, b, kept};
        const std::size_t from = log.size();
        const auto box = claim.chipBox(type, {a, b});
        ASSERT_TRUE(box);
        EXPECT_EQ(box->messageBoxType, type);
        EXPECT_EQ(box->chipsAmount, 125);
        EXPECT_TRUE(since(from).empty()) << type << ": nothing before the chips land";
        const auto landed = box->callbackAction3.asHost<FunctionValue>();
        ASSERT_TRUE(landed) << type;
        landed->call({});
        // The second call must change nothing. Booking again would give 1250 chips and a second
        // claim line.
        landed->call({});
        // The single line also shows that this path, unlike the flights, does not pause player
        // updates.
        EXPECT_EQ(since(from), (Log{"claim 1 2 without callbacks"})) << type << ": claimed once";
        EXPECT_EQ(inbox(), 1u) << type;
        EXPECT_EQ(player->chips(), 1125) << type;
    }
}

TEST_F(RewardClaimTest, nothing_to_show_claims_and_removes_at_once_without_a_pause) {
    // The null entry is skipped: one reward is claimed and the inbox goes from three to two. The
    // balance stays at 1000 because this path books nothing itself.
    claim.claimAtOnce({a, nullptr});
    EXPECT_EQ(log, (Log{"claim 1 without callbacks"}));
    EXPECT_EQ(inbox(), 2u);
    EXPECT_FALSE(players->disabled);
    EXPECT_EQ(player->chips(), 1000);
}

TEST_F(RewardClaimTest, a_claimed_tournament_result_without_a_feed_id_leaves_the_inbox) {
    auto result = std::make_shared<TournamentPendingReward>();
    result->created = Date{4};
    result->chips = 300;
    player->pendingRewards->push_back(result);
    claim.flyToHud({result}, Point{});
    // The result made it four, and three remain, so removal works without a feed id to find the
    // entry by.
    EXPECT_EQ(inbox(), 3u);
    EXPECT_FALSE(player->hasPendingReward(result));
    chipSpin->land();
    EXPECT_EQ(player->chips(), 1300);
}

TEST_F(RewardClaimTest, a_landing_after_the_player_and_services_are_gone_does_nothing) {
    claim.flyToHud({a}, Point{});
    // Drops the test's references while the chips are in the air. With nobody left to update,
    // "landed" stays the last line and no "disablePlayerUpdate off" follows.
    player.reset();
    players.reset();
    chipSpin->land();
    EXPECT_EQ(log.back(), "landed");
}

TEST_F(RewardClaimTest, collected_chips_start_from_the_centre_of_the_collecting_control) {
    auto parent = std::make_shared<Sprite>();
    parent->setX(100);
    parent->setY(50);
    auto button = std::make_shared<Quad>(80, 40);
    parent->addChild(button);
    button->setX(10);
    button->setY(20);
    const Point centre = RewardClaim::centreOf(*button);
    // Parent offset, own offset and half the size add up, 100 + 10 + 40 = 150 across and 50 + 20 +
    // 20 = 90 down, so the point is not relative to the parent.
    EXPECT_EQ(centre.x, 100 + 10 + 40);
    EXPECT_EQ(centre.y, 50 + 20 + 20);
}

}  // namespace
}  // namespace lumi
