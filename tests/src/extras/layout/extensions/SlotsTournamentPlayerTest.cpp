// The leaderboard row: what counts as a new player, the name and highlight, and which parts
// show for leaderboard and carousel rows in winnings and prize mode.
#include "extras/layout/extensions/SlotsTournamentPlayer.h"

#include <gtest/gtest.h>

#include "extras/view/slots/SideBarInGameView.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/Label.h"
#include "screen/util/IOdometer.h"
#include "src/extras/support/SideBarContentBed.h"

namespace lumi::testing {
namespace {

// Works on the rows of a side bar that SetUp() opens anew for each test, so changes to a row don't
// reach the next test.
class SlotsTournamentPlayerTest : public SideBarContentBed {
protected:
    void SetUp() override { open(8); }
    // The cast is unchecked and relies on the bar's content being the in-game view. An index past
    // the last row throws from at() rather than giving null.
    std::shared_ptr<SlotsTournamentPlayer> row(int i) {
        return static_cast<SideBarInGameView&>(*bar->content()).players().at(static_cast<std::size_t>(i));
    }
};

TEST_F(SlotsTournamentPlayerTest, layouts_make_the_row_by_class_name_and_its_parts_by_child_name) {
    auto r = row(0);
    ASSERT_TRUE(r);
    for (const auto& part : {r->highlight(), r->corners(), r->chip()}) EXPECT_TRUE(part);
    EXPECT_TRUE(r->profilePic());
    EXPECT_TRUE(r->nameLabel());
    EXPECT_TRUE(r->rankBkg());
    ASSERT_TRUE(r->value());
    EXPECT_TRUE(r->prize());
    EXPECT_TRUE(r->rank());
    // The half second matters to the counting test below: a count that takes time can be caught
    // before it reaches its target.
    EXPECT_DOUBLE_EQ(r->value()->duration(), 0.5);
}

TEST_F(SlotsTournamentPlayerTest, a_leaderboard_row_counts_the_same_players_winnings_and_jumps_for_another) {
    struct Step {
        const char* what;
        bool inGame;
        const char* id;  // none: cleared
        double winnings;
        bool counts;     // counting towards the winnings rather than showing them at once
    };
    // The steps run in order on one row, so each depends on the one before. "a" at 100 shows at
    // once, and "a" at 150 counts. After the clearing, "b" at 60 shows at once although "b" was
    // the last player before it, so clearing forgets the player. The last step keeps "b" but is
    // not in game, and that alone stops the counting.
    const Step steps[] = {
        {"first player", true, "a", 100, false},   {"same player", true, "a", 150, true},
        {"another player", true, "b", 40, false},  {"cleared", true, nullptr, 0, false},
        {"after a clearing", true, "b", 60, false}, {"a carousel row", false, "b", 90, false},
    };
    auto r = row(1);
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        r->setInGame(s.inGame);
        r->update(s.id ? player(s.id, 2, 0, "ann") : nullptr, s.winnings, false);
        EXPECT_EQ(r->lastPlayer() ? r->lastPlayer()->playerId : std::string(), s.id ? std::string(s.id) : std::string());
        if (!s.id) continue;
        if (s.counts) {
            // No time passes between the update and these checks, so a counting odometer has its
            // new target but hasn't arrived there.
            EXPECT_EQ(r->value()->target(), s.winnings);
            EXPECT_NE(r->value()->value(), s.winnings);
        } else {
            EXPECT_EQ(r->value()->value(), s.winnings);
        }
    }
}

TEST_F(SlotsTournamentPlayerTest, the_name_the_highlight_and_the_own_place) {
    auto r = row(2);
    r->setRank(3);
    r->update(player("me", 9, 0, "Zoë ann"), 5, true);
    // Upper-casing touches the plain ASCII letters and leaves the "ë" as it was.
    EXPECT_EQ(r->nameLabel()->text(), "ZOë ANN");
    EXPECT_TRUE(r->highlight()->visible());
    // The row was given rank 3, but the update for the own player puts that player's place, 9,
    // over it.
    EXPECT_EQ(r->rank()->value(), 9) << "the own player's place";
    r->update(player("x", 7), 5, false);
    EXPECT_EQ(r->nameLabel()->text(), "") << "no first name";
    EXPECT_FALSE(r->highlight()->visible());
    // This player's place is 7, yet the 9 from the earlier update stays.
    EXPECT_EQ(r->rank()->value(), 9) << "another player's place is the caller's business";
    r->update(nullptr, 0, false);
    EXPECT_FALSE(r->highlight()->visible());
    EXPECT_FALSE(r->profilePic()->visible());
}

TEST_F(SlotsTournamentPlayerTest, the_parts_shown_by_kind_of_row_mode_player_and_prize) {
    struct Case {
        bool inGame, prizes, player;
        double prize;
        bool person, value, prizeShown;  // pic, corners and name; winnings; chip and prize
    };
    // The rows follow three rules. Chip and prize need prize mode and a prize above 0, with or
    // without a player. Winnings need a player and prize mode off. Picture, corners and name need
    // a player, and outside the game also prize mode off: with a player and a prize of 100 in
    // prize mode, the in-game row shows them and the carousel row doesn't.
    const Case cases[] = {
        {true, false, true, 100, true, true, false},    {true, true, true, 100, true, false, true},
        {true, true, true, 0, true, false, false},      {true, false, false, 100, false, false, false},
        {true, true, false, 100, false, false, true},   {false, false, true, 100, true, true, false},
        {false, true, true, 100, false, false, true},   {false, true, false, 0, false, false, false},
        {false, false, false, 100, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "inGame " << c.inGame << " prizes " << c.prizes << " player " << c.player
                                          << " prize " << c.prize);
        // The same row serves all the cases, so each one must also hide what the case before it
        // left showing.
        auto r = row(0);
        r->setInGame(c.inGame);
        r->setPrize(c.prize);
        r->update(c.player ? player("p", 1) : nullptr, 10, false);
        // The mode is switched after the player and prize are set, so the switch itself has to
        // bring the parts up to date.
        r->setShowPrizes(c.prizes);
        EXPECT_EQ(r->profilePic()->visible(), c.person);
        EXPECT_EQ(r->corners()->visible(), c.person);
        EXPECT_EQ(r->nameLabel()->visible(), c.person);
        EXPECT_EQ(r->value()->visible(), c.value);
        EXPECT_EQ(r->chip()->visible(), c.prizeShown);
        EXPECT_EQ(r->prize()->visible(), c.prizeShown);
    }
}

}  // namespace
}  // namespace lumi::testing
