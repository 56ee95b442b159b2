// The video poker control bar: its opening, coins and line bet, buttons, sub-screens,
// scheduler and info messages.
#include "tables/view/VideoPokerControlsView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "controls/ui/controls/LocLabel.h"
#include "core/schedule/MiniProcessManager.h"
#include "core/schedule/ProcessManager.h"
#include "core/util/i18n/I18NManager.h"
#include "extras/view/slots/SlotsSideBarView.h"
#include "lobby/view/levelUp/SimpleLevelUpView.h"
#include "lobby/view/sideBar/DeluxeSideBarView.h"
#include "social/view/RateAppView.h"
#include "src/tables/support/VideoPokerBarBed.h"

namespace lumi::testing {
namespace {

using Totals = std::vector<double>;

// Exercises the control bar on its own, on a bed that opens and closes it, finds its controls by
// name and collects the totals it sends. A test first sets what the opening reads, such as the
// player's xp or the machine's line bets, then opens the bar, calls its methods and compares
// controls and totals. Tests that show info messages also fill the global translation bundles and
// reset them at the end, so that no text leaks into another test.
class VideoPokerControlsViewTest : public VideoPokerBarBed {};

TEST_F(VideoPokerControlsViewTest, opening_shows_deal_and_sends_the_total_of_the_level_twice_before_anyone_listens) {
    struct Row {
        double xp;
        double lineBet;
    };
    // Levels 1, 2 and 3 begin at 0, 100 and 300 xp; line bets 10 from level 1, 50 from level 3.
    for (const Row& row : std::vector<Row>{{0, 10}, {299, 10}, {300, 50}, {750, 50}}) {
        SCOPED_TRACE(row.xp);
        slotsPlayer->setXp(row.xp);
        openBar();
        ASSERT_TRUE(barView->isLoaded()) << ::testing::PrintToString(errors());
        EXPECT_EQ(barView->name(), "VpControls");
        EXPECT_EQ(barView->layoutName(), "Controls_layout");
        EXPECT_TRUE(control("DealButton")->visible());
        EXPECT_FALSE(control("DrawButton")->visible());
        EXPECT_EQ(barView->activeLine(), 1);
        EXPECT_EQ(barView->lineBet(), row.lineBet);
        // With one coin the total equals the line bet, so both sends carry the same number. The
        // exact comparison also fails on a third send.
        EXPECT_EQ(totals, (Totals{row.lineBet, row.lineBet})) << "the line bet, then the coins, each sends it";
        EXPECT_EQ(control<FakeOdometer>("TotalBet")->value(), row.lineBet);
        closeBar();
        connections.clear();
    }
}

TEST_F(VideoPokerControlsViewTest, the_total_is_the_line_bet_times_the_coins_and_every_change_sends_it) {
    // Puts the player on level 3, whose line bet of 50 comes back whenever the coins change below.
    slotsPlayer->setXp(300);
    openBar();
    struct Row {
        const char* change;
        double value;
        int32_t coins, lineBet;
        double total;
    };
    // All rows act on one bar, so each starts from what the row before left and their order
    // matters. A line bet of 7 with 3 coins gives 21, but the next change to 5 coins goes back to
    // 50 and gives 250. The last row does the same after a level of 1e12 had set 250: the coins go
    // by the player's own level, not by the level last passed in.
    for (const Row& row : std::vector<Row>{{"coins", 3, 3, 50, 150},
                                           {"line bet", 7, 3, 7, 21},
                                           // The coins read the line bet of the level again.
                                           {"coins", 5, 5, 50, 250},
                                           {"level", 10, 5, 250, 1250},
                                           {"level", 12, 5, 250, 1250},
                                           {"level", 2, 5, 10, 50},
                                           // Below the lowest level the lowest list holds.
                                           {"level", 0, 5, 10, 50},
                                           {"level", 1e12, 5, 250, 1250},
                                           {"coins", 1, 1, 50, 50}}) {
        SCOPED_TRACE(std::string(row.change) + " " + std::to_string(row.value));
        totals.clear();
        const std::string change = row.change;
        if (change == "coins") barView->setActiveLine(static_cast<int32_t>(row.value));
        if (change == "line bet") barView->setLineBet(static_cast<int32_t>(row.value));
        if (change == "level") barView->initLineBetFromLevel(row.value);
        EXPECT_EQ(barView->activeLine(), row.coins);
        EXPECT_EQ(barView->lineBet(), row.lineBet);
        // The list was emptied before the change, so this demands exactly one send for one change.
        EXPECT_EQ(totals, Totals{row.total});
        EXPECT_EQ(control<FakeOdometer>("TotalBet")->value(), row.total);
    }
    totals.clear();
    // The coins are already at 1 from the last row, so this changes nothing and still has to send
    // 50.
    barView->setActiveLine(1);
    EXPECT_EQ(totals, Totals{50}) << "the same total is sent again";
}

TEST_F(VideoPokerControlsViewTest, a_bar_without_its_total_odometer_or_its_machine_still_sends_a_total) {
    withTotalBet = false;
    // The machine's spec stays in place with its line bets emptied, so looking one up for the
    // level yields 0.
    spec->validLineBetsByLevel.clear();
    openBar();
    ASSERT_TRUE(barView->isLoaded());
    EXPECT_EQ(barView->lineBet(), 0) << "no line bet for the level";
    EXPECT_EQ(totals, (Totals{0, 0}));
    barView->setLineBet(40);
    // Setting 2 coins replaces the 40 just set with the level's line bet of 0, and 2 times 0 is 0.
    barView->setActiveLine(2);
    EXPECT_EQ(totals.back(), 0) << "the coins read the level's (missing) line bet again";
}

TEST_F(VideoPokerControlsViewTest, the_deal_and_draw_buttons_swap_and_the_button_pairs_switch_together) {
    openBar();
    auto deal = control<ui::Button>("DealButton");
    auto draw = control<ui::Button>("DrawButton");
    auto raise = control<ui::Button>("RaiseBetButton");
    auto lower = control<ui::Button>("LowerBetButton");
    barView->hideDealButton();
    EXPECT_FALSE(deal->visible());
    EXPECT_TRUE(draw->visible());
    barView->showDealButton();
    EXPECT_TRUE(deal->visible());
    EXPECT_FALSE(draw->visible());

    barView->disablePlayButtons();
    EXPECT_FALSE(deal->isEnabled());
    EXPECT_FALSE(draw->isEnabled());
    EXPECT_TRUE(raise->isEnabled()) << "the bet buttons are a pair of their own";
    barView->disableBetButtons();
    EXPECT_FALSE(raise->isEnabled());
    EXPECT_FALSE(lower->isEnabled());
    barView->enablePlayButtons();
    EXPECT_TRUE(deal->isEnabled());
    EXPECT_TRUE(draw->isEnabled());
    // Enabling the play pair must not wake the bet pair, which was disabled separately.
    EXPECT_FALSE(raise->isEnabled());
    barView->enableBetButtons();
    EXPECT_TRUE(raise->isEnabled());
    EXPECT_TRUE(lower->isEnabled());

    EXPECT_EQ(barView->helpPaysButton(), control<ui::Button>("HelpButton"));
    EXPECT_EQ(barView->lowerBetButton(), lower);
    EXPECT_EQ(barView->raiseBetButton(), raise);
}

TEST_F(VideoPokerControlsViewTest, the_four_sub_screens_sit_in_their_hosts) {
    openBar();
    ASSERT_TRUE(barView->isLoaded());
    struct Row {
        const char* host;
        std::shared_ptr<BaseLayoutView> view;
    };
    for (const Row& row : std::vector<Row>{{"LevelUp", barView->levelUpView()},
                                           {"RateUs", barView->rateAppView()},
                                           {"TournamentSideBar", barView->tournamentSideBarView()},
                                           {"SideBar", barView->sideBarView()}}) {
        SCOPED_TRACE(row.host);
        ASSERT_TRUE(row.view);
        // Compares the parent itself, so a sub-screen that exists but hangs in another host fails.
        EXPECT_EQ(row.view->parentPointer(), control(row.host).get());
    }
    EXPECT_EQ(barView->tournamentSideBarView()->specId(), -1) << "a bar outside any slot machine";
}

TEST_F(VideoPokerControlsViewTest, a_tournament_side_bar_still_held_elsewhere_leaves_the_bar_without_one) {
    // This pointer keeps the side bar held for the whole test, so the bar opens while another
    // owner has it. The bar must still load, keep its other side bar and log the reason.
    auto held = std::make_shared<SlotsSideBarView>();
    openBar();
    ASSERT_TRUE(barView->isLoaded());
    EXPECT_FALSE(barView->tournamentSideBarView());
    EXPECT_TRUE(barView->sideBarView());
    const Lines logged = errors();
    EXPECT_NE(std::find(logged.begin(), logged.end(), "VpControls: the tournament side bar is held by another screen."),
              logged.end());
}

TEST_F(VideoPokerControlsViewTest, the_game_controls_scheduler_lives_while_the_bar_is_on_the_stage) {
    openBar();
    const auto scheduler = barView->gameControlsManager();
    ASSERT_TRUE(scheduler);
    EXPECT_EQ(bed.scheduler->getMiniProcessManager("GameControls"), scheduler);
    I18NManager::setBundles({{"UI", {{"hello", "Hello"}}}});
    barView->showInfoMessage(1, std::make_shared<Translation>("{UI.hello}"));
    step(2);
    auto label = control("infoMessage1");
    // An alpha strictly between 0.5 and 1 proves that the animation is under way, without which
    // the check after closing would show nothing.
    ASSERT_LT(label->alpha(), 1);
    ASSERT_GT(label->alpha(), 0.5);
    closeBar();
    // The label pointer taken earlier outlives the closed bar. Its alpha stands at the tween's end
    // value of 0.5, not at the midway value where the closing caught it.
    EXPECT_DOUBLE_EQ(label->alpha(), 0.5) << "its tweens are run to their end";
    EXPECT_FALSE(bed.scheduler->getMiniProcessManager("GameControls"));
    // The bundles and translations are static state, so they are cleared for the tests that
    // follow.
    I18NManager::reset();
    Translation::clear();
}

TEST_F(VideoPokerControlsViewTest, an_info_message_goes_to_the_label_of_its_id_and_ends_its_running_animation_first) {
    I18NManager::setBundles({{"UI", {{"win", "You won {0}!"}}}});
    openBar();
    struct Row {
        int32_t id;
        const char* label;
        const char* other;
    };
    // Only id 2 reaches the second label. Ids 0 and 3, which have no label of their own, fall to
    // the first just as id 1 does.
    for (const Row& row : std::vector<Row>{{2, "infoMessage2", "infoMessage1"},
                                           {1, "infoMessage1", "infoMessage2"},
                                           {0, "infoMessage1", "infoMessage2"},
                                           {3, "infoMessage1", "infoMessage2"}}) {
        SCOPED_TRACE(row.id);
        auto label = control<LocLabel>(row.label);
        auto other = control<LocLabel>(row.other);
        // Both labels start hidden, and their texts are emptied below, so what is seen after the
        // call was set by this row and not by an earlier one.
        label->setVisible(false);
        other->setVisible(false);
        label->setAlpha(1);
        other->setPlainText("");
        label->setPlainText("");
        barView->showInfoMessage(row.id, std::make_shared<Translation>("{UI.win}"), {Value(row.id * 100)});
        // The argument fills the {0} of the text: id 2 passes 200 and reads "You won 200!", and id
        // 0 passes 0 and reads "You won 0!".
        EXPECT_EQ(label->text(), "You won " + std::to_string(row.id * 100) + "!");
        EXPECT_TRUE(label->visible());
        EXPECT_FALSE(other->visible());
        EXPECT_EQ(other->text(), "");
        step(2);
        const double midway = label->alpha();
        ASSERT_LT(midway, 1);
        // Alpha is put back to 1 by hand, so the 0.5 read after the second message can only come
        // from the running animation being forced to its end.
        label->setAlpha(1);
        barView->showInfoMessage(row.id, std::make_shared<Translation>("{UI.win}"), {Value(1)});
        EXPECT_DOUBLE_EQ(label->alpha(), 0.5) << "the running one ended at its last value before the new one";
        step(12);
    }
    I18NManager::reset();
    Translation::clear();
}

}  // namespace
}  // namespace lumi::testing
