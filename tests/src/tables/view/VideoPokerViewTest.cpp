/*
 * Runs a video poker view inside the screen bed and checks what a player would see and hear:
 * controls, context values, sounds and the calls passed to the bar. Changes to the spec come
 * before open(), which builds the view that the setters and show or hide calls then drive.
 * played() and takeCalls() hand back what was recorded since they were last called, so a bare call
 * after open() drops what the opening itself produced.
 */
#include <gtest/gtest.h>

#include "src/tables/support/VideoPokerScreenBed.h"

namespace lumi::testing {
namespace {

using Strings = std::vector<std::string>;

class VideoPokerViewTest : public VideoPokerScreenBed {
protected:
    std::string resultText() const { return view->resultText(); }
    // The control is dereferenced unchecked, so this works only once open() has built the layout.
    bool resultShown() const { return view->getControl("Result")->visible(); }
    bool totalWonShown() const { return view->getControl("TotalWon")->visible(); }
    Value context(const char* name) const { return view->getContextValue(name); }
};

TEST_F(VideoPokerViewTest, opens_as_the_machine_named_with_its_bar_cards_and_hidden_result) {
    open();
    // A failed load stops the test here, before the lines below dereference the view's parts.
    ASSERT_TRUE(view->isLoaded());
    EXPECT_EQ(view->name(), "VpJacks");
    EXPECT_EQ(view->layoutName(), "Game_layout");
    EXPECT_EQ(view->gameId(), 12);
    EXPECT_EQ(view->themeName(), "Jacks or Better");
    EXPECT_EQ(view->controlsView(), bar);
    EXPECT_EQ(bar->parentPointer(), view->getControl("VpControls").get());
    EXPECT_EQ(view->cards().size(), 5u);
    // The cast to the interface gives both sides the same pointer type: the cards must share the
    // view's own mediator.
    for (const auto& card : view->cards()) EXPECT_EQ(card->assetMediator().get(), static_cast<IAssetMediator*>(view->assetMediator().get()));
    EXPECT_EQ(view->selectBetButtons().size(), 5u);
    ASSERT_TRUE(view->paytable());
    EXPECT_FALSE(resultShown());
    EXPECT_FALSE(totalWonShown());
    EXPECT_EQ(resultText(), "");
    ASSERT_TRUE(view->windowScheduler());
    EXPECT_EQ(bed.scheduler->getMiniProcessManager("VideoPokerWindow"), view->windowScheduler());
}

TEST_F(VideoPokerViewTest, the_theme_name_falls_back_to_the_theme_and_a_missing_spec_builds_nothing) {
    spec->themeName = "";
    open();
    EXPECT_EQ(view->themeName(), "Jacks");
    view->removeFromParent();
    view->dispose();

    // Id 99 has no spec, so the view stays unloaded even after ten frames and the failure shows up
    // as a report.
    view = std::make_shared<VideoPokerView>(99, "VpNone");
    add(view);
    frame(10);
    EXPECT_FALSE(view->isLoaded());
    EXPECT_FALSE(reports->reports.empty());
}

TEST_F(VideoPokerViewTest, the_balance_display_counts_by_the_kind_of_change) {
    open();
    // Opened with the player's 5000 at once; one coin is 100 chips.
    EXPECT_EQ(context("totalCredits").asNumber(), 5000);
    EXPECT_EQ(context("totalCreditsTime").asNumber(), 0);
    // The rows run in order, each starting from the value the last one left. 4000 to 4101 rises by
    // 101, over the 100 chips of one line bet, and takes 3 s; 4101 to 4201 rises by exactly 100
    // and takes 1 s.
    struct Row {
        double value;
        bool force;
        double time;
    };
    // From 5000: an equal value sets nothing; a fall is at once; a rise of more than one
    // line bet takes 3 s, a smaller one 1 s; a forced rise is at once.
    for (const Row& row : {Row{4000, false, 0}, Row{4101, false, 3}, Row{4201, false, 1}, Row{4301, false, 1},
                           Row{9000, true, 0}}) {
        SCOPED_TRACE(row.value);
        // No change sets a time of -1, so a call that writes nothing can be told from one that
        // writes 0.
        view->setContextValue("totalCreditsTime", Value(-1));
        view->setTotalChips(row.value, row.force);
        EXPECT_EQ(context("totalCreditsTime").asNumber(), row.time);
        EXPECT_EQ(context("totalCreditsDigitSpeed").asNumber(), 0.1);
        EXPECT_EQ(context("totalCredits").asNumber(), row.value);
    }
    view->setContextValue("totalCreditsTime", Value(-1));
    view->setTotalChips(9000);
    EXPECT_EQ(context("totalCreditsTime").asNumber(), -1) << "the value shown sets nothing";
    // This change goes through the player model, not through setTotalChips().
    player->setChips(8000);
    EXPECT_EQ(context("totalCredits").asNumber(), 8000) << "the player's chips reach the display";
}

TEST_F(VideoPokerViewTest, a_winning_row_plays_the_sounds_of_its_tier) {
    open();
    played();
    // The rows are the edges of each tier: 0 and 2, 3 and 5, 6 and 8. Row 12 lies past the
    // paytable and still sounds as a plain win.
    struct Row {
        int32_t row;  // from 0
        const char* tierSound;
    };
    // Nine rows make tiers of three.
    for (const Row& r : {Row{0, "WinLarge"}, Row{2, "WinLarge"}, Row{3, "WinMed"}, Row{5, "WinMed"}, Row{6, "Win"},
                         Row{8, "Win"}, Row{12, "Win"}}) {
        SCOPED_TRACE(r.row);
        view->hideResult();
        view->setWinningPayline(r.row);
        view->showResult();
        EXPECT_EQ(played(), (Strings{"Bell", r.tierSound, "Bangup1"}));
        EXPECT_TRUE(totalWonShown());
        EXPECT_TRUE(resultShown());
        const auto& highlight = view->paytable()->highlight();
        EXPECT_EQ(highlight->visible(), r.row < 9) << "a row beyond the paytable is not highlighted";
        if (r.row < 9) {
            // Rows are 20 apart from 100 down, so row 3 is highlighted at 160.
            EXPECT_EQ(highlight->y(), 100 + 20 * r.row);
        }
    }
}

TEST_F(VideoPokerViewTest, with_fewer_than_three_rows_every_win_is_a_plain_win) {
    // Two rows cannot fill three tiers, so even row 0, a large win among nine rows, plays "Win".
    spec->paytable.resize(2);
    open();
    played();
    for (int32_t row : {0, 1}) {
        view->hideResult();
        view->setWinningPayline(row);
        view->showResult();
        EXPECT_EQ(played(), (Strings{"Bell", "Win", "Bangup1"}));
    }
}

TEST_F(VideoPokerViewTest, a_losing_hand_says_play_again_and_the_banner_blinks_each_second_until_hidden) {
    open();
    played();
    // A payline of -1 means that no row won.
    view->setWinningPayline(-1);
    view->showResult();
    EXPECT_EQ(resultText(), "PLAY AGAIN");
    EXPECT_TRUE(played().empty());
    EXPECT_FALSE(totalWonShown());
    EXPECT_TRUE(resultShown());
    advance(0.99);
    EXPECT_TRUE(resultShown());
    // 0.99 and 0.02 add up to 1.01 s, just past the first blink.
    advance(0.02);
    EXPECT_FALSE(resultShown());
    advance(1);
    EXPECT_TRUE(resultShown());
    view->hideResult();
    EXPECT_FALSE(resultShown());
    EXPECT_EQ(resultText(), "");
    EXPECT_FALSE(view->resultBlinking());
    // Three seconds span an odd number of blinks, so a timer still running would leave the banner
    // shown.
    advance(3);
    EXPECT_FALSE(resultShown()) << "no blink after hiding";
}

TEST_F(VideoPokerViewTest, the_win_text_is_the_prize_in_full) {
    open();
    struct Row {
        double prize;
        const char* text;
    };
    // The last prize is above 2,147,483,647, so it would not survive a 32-bit integer.
    for (const Row& r : {Row{1234567, "WIN: 1,234,567"}, Row{0, "WIN: 0"}, Row{999, "WIN: 999"},
                         Row{2500000000.0, "WIN: 2,500,000,000"}}) {
        view->setWinAmount(r.prize);
        EXPECT_EQ(view->winText(), r.text);
    }
}

TEST_F(VideoPokerViewTest, bet_buttons_go_together_and_play_buttons_pass_to_the_bar) {
    open();
    takeCalls();
    view->disableBetButtons();
    for (const auto& button : view->selectBetButtons()) EXPECT_FALSE(button->isEnabled());
    view->enableBetButtons();
    for (const auto& button : view->selectBetButtons()) EXPECT_TRUE(button->isEnabled());
    view->disablePlayButtons();
    view->enablePlayButtons();
    // The bet calls reach the bar too, besides switching the view's own buttons.
    EXPECT_EQ(takeCalls(), (Strings{"disableBetButtons", "enableBetButtons", "disablePlayButtons", "enablePlayButtons"}));
}

TEST_F(VideoPokerViewTest, removal_ends_the_machine_scheduler) {
    open();
    // Showing a result starts the blink, which gives the removal a pending call to end.
    view->setWinningPayline(-1);
    view->showResult();
    // Taken before the removal, as the view's getter is empty afterwards.
    auto window = view->windowScheduler();
    view->removeFromParent();
    EXPECT_FALSE(bed.scheduler->getMiniProcessManager("VideoPokerWindow"));
    EXPECT_FALSE(view->windowScheduler());
    EXPECT_EQ(window->profile(), "") << "the blink call went with it";
    advance(3);
}

}  // namespace
}  // namespace lumi::testing
