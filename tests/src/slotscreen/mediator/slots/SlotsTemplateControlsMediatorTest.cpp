// The slot control bar's controller: bet changes, buttons and their sounds, chips display.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/util/DeviceProfile.h"
#include "core/util/DeviceProfileValue.h"
#include "platform/display/TouchEvent.h"
#include "src/slotscreen/support/ControlBarMediatorBed.h"

namespace lumi::testing {
namespace {

using Names = std::vector<std::string>;

// Uses four line bets, indexes 0 to 3, and opens with index 1 chosen. The tests drive the bar by
// button presses or by its signals and compare the index, the announced bets and the sounds.
class SlotsTemplateControlsMediatorTest : public ControlBarMediatorBed {
protected:
    // The bar open with its bets free to change.
    void openFree() {
        openMediatedBar();
        // While the free spin controls show, the bar refuses bet changes, so they are hidden
        // first.
        barView->hideFreeSpinControls();
        // Reading the sounds also empties the record, so those from opening the bar do not reach a
        // test's first comparison.
        played();
    }
};

TEST_F(SlotsTemplateControlsMediatorTest, max_bet_takes_the_highest_line_bet_the_balance_covers_else_spins) {
    // The press moves the bet or spins, never both. With a balance of 600 the highest line bet
    // covered is 500 at index 2: from index 0 the bet moves there and 500 is announced, while from
    // index 2 it is already there and the press spins.
    struct Row {
        double balance;
        int32_t from, to;
        std::vector<double> announced;
        int spins;
    };
    // Bets 100, 200, 500 and 1000; the line bet (not the total, 25 times it) meets the balance.
    for (const Row& row : std::vector<Row>{{600, 0, 2, {500}, 0},
                                           {600, 2, 2, {}, 1},
                                           {300, 3, 1, {200}, 0},
                                           {50, 2, 0, {100}, 0},
                                           {50, 0, 0, {}, 1},
                                           {1000, 0, 3, {1000}, 0},
                                           {999, 0, 2, {500}, 0}}) {
        SCOPED_TRACE(std::to_string(row.balance) + " from " + std::to_string(row.from));
        openFree();
        slotsPlayer->setChips(row.balance);
        setBet(row.from);
        int* spins = count(barView->spinButtonSignal());
        announced().clear();
        press("MaxBetButton");
        // The move can also go down: 300 at index 3 falls to 200 at index 1. A balance equal to
        // the bet covers it, so 1000 reaches index 3 and 999 stops at 2. A balance of 50 covers no
        // bet and still ends at index 0.
        EXPECT_EQ(barView->betIndex(), row.to);
        EXPECT_EQ(barView->lineBet(), barView->validLineBetAt(row.to));
        EXPECT_EQ(announced(), row.announced);
        EXPECT_EQ(*spins, row.spins);
        // The sound belongs to a changed bet; a press that turns into a spin plays none from here.
        EXPECT_EQ(played(), row.announced.empty() ? Names{} : Names{"MaxBet"});
        closeBar();
        connections.clear();
    }
}

TEST_F(SlotsTemplateControlsMediatorTest, a_bet_step_plays_its_sounds_and_at_either_end_writes_the_same_bet_silently) {
    openFree();
    // The first sound tells whether the step reached the top bet: index 3 plays MaxBet, a lower
    // one Bet. The second carries the index arrived at, so going from 2 to 1 plays IncrBet1
    // whichever direction was pressed.
    struct Row {
        int32_t from;
        const char* button;
        int32_t to;
        Names sounds;
        std::vector<double> announced;
    };
    for (const Row& row : std::vector<Row>{{0, "RaiseBetButton", 1, {"Bet", "IncrBet1"}, {200}},
                                           {2, "RaiseBetButton", 3, {"MaxBet", "IncrBet3"}, {1000}},
                                           {2, "LowerBetButton", 1, {"Bet", "IncrBet1"}, {200}},
                                           {1, "LowerBetButton", 0, {"Bet", "IncrBet0"}, {100}},
                                           {0, "LowerBetButton", 0, {}, {}},
                                           {3, "RaiseBetButton", 3, {}, {}}}) {
        SCOPED_TRACE(std::to_string(row.from) + " " + row.button);
        barView->setBetIndex(row.from);
        // 123 is not one of the valid bets, so a write shows even at the ends, where the index
        // stays put: lowering at index 0 still turns 123 into 100.
        barView->setLineBet(123);
        announced().clear();
        played();
        press(row.button);
        EXPECT_EQ(barView->betIndex(), row.to);
        EXPECT_EQ(barView->lineBet(), barView->validLineBetAt(row.to)) << "written again at either end";
        EXPECT_EQ(played(), row.sounds);
        EXPECT_EQ(announced(), row.announced);
    }
}

TEST_F(SlotsTemplateControlsMediatorTest, bet_presses_stop_auto_play_or_wait_for_the_lock_but_the_bar_signals_step_anyway) {
    openMediatedBar();
    played();
    int* stops = count(barView->autoplayStopSignal());
    announced();
    barView->hideFreeSpinControls();
    barView->setAutoPlayEnabled(true);
    // With auto play on, each of the three presses is spent on stopping it, which gives three
    // stops and no step.
    for (const char* button : {"LowerBetButton", "RaiseBetButton", "MaxBetButton"}) press(button);
    EXPECT_EQ(*stops, 3);
    EXPECT_EQ(barView->betIndex(), 1) << "the default bet stays";
    barView->setAutoPlayEnabled(false);
    barView->showFreeSpinControls();
    // Auto play is off by now, so the next presses meet only the lock and must not add to the
    // three stops.
    ASSERT_FALSE(barView->canChangeBet());
    for (const char* button : {"LowerBetButton", "RaiseBetButton", "MaxBetButton"}) press(button);
    EXPECT_EQ(*stops, 3);
    EXPECT_EQ(barView->betIndex(), 1);
    EXPECT_TRUE(announced().empty());
    EXPECT_TRUE(played().empty());
    // The lock is checked for the buttons, not for these signals. From index 1 the steps go to 2,
    // 1 and 0, announcing 500, 200 and 100.
    barView->raiseBetSignal().dispatch();
    EXPECT_EQ(barView->betIndex(), 2) << "locked, yet the signal steps";
    barView->lowerBetSignal().dispatch();
    barView->lowerBetSignal().dispatch();
    EXPECT_EQ(barView->betIndex(), 0);
    EXPECT_EQ(announced(), (std::vector<double>{500, 200, 100}));
}

TEST_F(SlotsTemplateControlsMediatorTest, a_short_list_of_valid_line_bets_never_moves_the_bet) {
    struct Row {
        std::vector<double> bets;
        // The line bet after a raise from a line bet of 123, and the spins of a max-bet press.
        double lineBet;
        int spins;
    };
    // With no bets, 123 stays and max bet does nothing. With one bet, the raise writes 100 over
    // the 123, and max bet finds itself at the highest bet already and spins.
    for (const Row& row : std::vector<Row>{{{}, 123, 0}, {{100}, 100, 1}}) {
        SCOPED_TRACE(row.bets.size());
        slotsPlayer->validLineBets = row.bets;
        openFree();
        announced();
        int* spins = count(barView->spinButtonSignal());
        barView->setLineBet(123);
        press("RaiseBetButton");
        EXPECT_EQ(barView->lineBet(), row.lineBet) << "none: nothing written; one: written again";
        for (const char* button : {"LowerBetButton", "MaxBetButton"}) press(button);
        barView->raiseBetSignal().dispatch();
        EXPECT_EQ(barView->betIndex(), 0);
        EXPECT_TRUE(announced().empty());
        EXPECT_TRUE(played().empty());
        EXPECT_EQ(*spins, row.spins) << "at the only bet, max bet spins";
        closeBar();
        connections.clear();
    }
}

TEST_F(SlotsTemplateControlsMediatorTest, the_buttons_dispatch_the_bar_signals_and_help_queues_the_menu_once) {
    openFree();
    int* spins = count(barView->spinButtonSignal());
    int* skips = count(barView->skipButtonSignal());
    int* stops = count(barView->autoplayStopSignal());
    press("SpinButton");
    press("SkipButton");
    EXPECT_EQ(*spins, 1);
    EXPECT_EQ(*skips, 1);
    // The menu's signal holds the first entry open: a second press stops auto play only.
    press("HelpButton");
    press("HelpButton");
    // Each help press stops auto play, also the one that queues no menu.
    EXPECT_EQ(*stops, 2);
    EXPECT_EQ(log, (Log{"ShowControlsMenuSignal"}));
    ASSERT_EQ(dones.size(), 1u);
    // Finishing the open entry frees the queue, so the next press can ask for the menu again.
    dones[0]->call({});
    press("HelpButton");
    EXPECT_EQ(log, (Log{"ShowControlsMenuSignal", "ShowControlsMenuSignal"}));
    played();
    sounds.lines.clear();
    press("StopButton");
    // Two stops came from the first help presses, one from the third and one from the stop button
    // itself.
    EXPECT_EQ(*stops, 4);
    EXPECT_EQ(played(), Names{"UI_Slots_AutoPlay_Stop"});
}

TEST_F(SlotsTemplateControlsMediatorTest, home_leaves_the_game_and_a_player_at_no_game_leaves_without_a_request) {
    for (double game : {5.0, 0.0}) {
        SCOPED_TRACE(game);
        openFree();
        bank->id = game;
        log.clear();
        press("HomeButton");
        if (game != 0) {
            // The leave request is logged alone before any answer; the leave signal has to wait
            // for the success callback and then a frame.
            EXPECT_EQ(log, (Log{"ShowSpinnerSignal", "leave"})) << "no failure callback";
            ASSERT_TRUE(slots->leaveSuccess);
            slots->leaveSuccess({});
        } else {
            // Without a game there is nothing to answer, so the flow goes straight on to the
            // deferred signal.
            EXPECT_EQ(log, (Log{"ShowSpinnerSignal"}));
        }
        EXPECT_EQ(log.back() == "LeaveSignal", false) << "the signal goes out a frame later";
        frame();
        EXPECT_EQ(log.back(), "LeaveSignal");
        closeBar();
        // Cleared so that the pass without a game cannot find the callback of the one before.
        slots->leaveSuccess = nullptr;
    }
}

TEST_F(SlotsTemplateControlsMediatorTest, a_rollover_sound_plays_when_a_touch_first_reaches_a_button) {
    openFree();
    auto spin = control<ui::Button>("SpinButton");
    auto skip = control<ui::Button>("SkipButton");
    // The two buttons are kept apart: x from 600 to 650 for spin and 700 to 750 for skip, both
    // with y from 500 to 550. The points used below thus fall in one button or in neither.
    for (const auto& [button, x] : {std::pair{spin, 600.0}, std::pair{skip, 700.0}}) {
        button->setX(x);
        button->setY(500);
        button->setWidth(50);
        button->setHeight(50);
    }
    auto touch = [](const std::shared_ptr<ui::Button>& button, double x, double y) {
        // The event is sent straight to the button whatever its point, which makes it possible to
        // hand a button a touch that lies outside it.
        TouchEvent event({Touch(1, TouchPhase::Began, Point{x, y})});
        button->dispatchEvent(event);
    };
    touch(spin, 610, 510);
    touch(spin, 612, 512);
    EXPECT_EQ(played(), Names{"spinButtonRollover"}) << "two taps in a row play it once";
    // A touch on another button also makes the first one count as new: skip plays its sound, and
    // spin plays again right after it.
    touch(skip, 710, 510);
    touch(spin, 610, 510);
    EXPECT_EQ(played(), (Names{"buttonRollover", "spinButtonRollover"}));
    touch(spin, 10, 300);
    touch(spin, 610, 510);
    EXPECT_EQ(played(), Names{"spinButtonRollover"}) << "a touch away from the button forgets it";
}

TEST_F(SlotsTemplateControlsMediatorTest, a_missing_button_is_reported_and_the_others_work) {
    // Opened this way, the bar comes up without its max-bet button and its chips bar.
    openMediatedBar(false, false);
    auto chips = std::dynamic_pointer_cast<DisplayObject>(barView->playerChipsAmount());
    const double width = chips->width();
    // The profile change asks for a new chips width, which is worked out from the chips bar;
    // without one the old width has to stay.
    deviceProfileChanged->dispatch(ValueList{Value(std::shared_ptr<HostObject>(
        std::make_shared<DeviceProfileValue>(&DeviceProfile::DEVICE_PROFILE_TABLET)))});
    EXPECT_EQ(chips->width(), width) << "no chips bar, no new width";
    barView->hideFreeSpinControls();
    bool warned = false;
    // Only the start of the message is matched, and one such line among all that were logged is
    // enough.
    for (const auto& line : bed.console->lines) warned |= line.find("MaxBetButton is not a Button or cannot be found on ") != std::string::npos;
    EXPECT_TRUE(warned);
    int* spins = count(barView->spinButtonSignal());
    press("SpinButton");
    press("RaiseBetButton");
    EXPECT_EQ(*spins, 1);
    // The raise from the default index 1 shows that the buttons found were still wired after the
    // missing one was reported.
    EXPECT_EQ(barView->betIndex(), 2);
}

TEST_F(SlotsTemplateControlsMediatorTest, chips_wait_for_a_win_count_and_fit_their_bar) {
    openFree();
    auto chips = std::dynamic_pointer_cast<DisplayObject>(barView->playerChipsAmount());
    ASSERT_TRUE(chips);
    // The chips text takes the width of its bar less 182: a bar of 500 leaves 318, and one of 700
    // leaves 518.
    EXPECT_DOUBLE_EQ(chips->width(), 500 - 182);
    EXPECT_EQ(barView->playerChipsAmount()->value(), 600);
    // The bar is widened before the signal goes out, because the refit on the profile change needs
    // the new width.
    barView->playerChipsBar()->setWidth(700);
    deviceProfileChanged->dispatch(ValueList{Value(std::shared_ptr<HostObject>(
        std::make_shared<DeviceProfileValue>(&DeviceProfile::DEVICE_PROFILE_TABLET)))});
    EXPECT_DOUBLE_EQ(chips->width(), 700 - 182);

    barView->setWinAmount(100000);
    ASSERT_TRUE(barView->isBangingUp());
    slotsPlayer->setChips(5000);
    EXPECT_EQ(barView->playerChipsAmount()->value(), 600) << "still during the count";
    // Sent by hand while the count is still running. The display then jumps to the current balance
    // of 5000, the value held back so far, and not to a sum of the old amount and the win.
    barView->targetReachedSignal().dispatch();
    EXPECT_EQ(barView->playerChipsAmount()->value(), 5000) << "the count's end shows the balance";
    // Brings the count to its end, so that the next balance is shown at once instead of being held
    // back.
    barView->quickBangBangupOdometer();
    step(2);
    slotsPlayer->setChips(7000);
    EXPECT_EQ(barView->playerChipsAmount()->value(), 7000);
}

TEST_F(SlotsTemplateControlsMediatorTest, layout_shows_max_bet_and_the_connect_offer_by_machine_and_player) {
    struct Row {
        std::string network;
        double migratedTo;
        bool tournament;
        bool button, reward, maxBet;
    };
    // NaN stands for a player with no migratedTo value. The second row sets that value and the
    // tournament flag together: the connect button still shows, but the reward and max bet are
    // hidden.
    const double none = std::nan("");
    for (const Row& row : std::vector<Row>{{"guest", none, false, true, true, true},
                                           {"guest", 42, true, true, false, false},
                                           {"facebook", none, false, false, false, true}}) {
        SCOPED_TRACE(row.network);
        login->setSn(row.network);
        slotsPlayer->migratedTo = row.migratedTo;
        spec->tournament = row.tournament;
        openMediatedBar();
        EXPECT_EQ(barView->facebookButtonGroup()->visible(), row.button);
        EXPECT_EQ(barView->facebookReward()->visible(), row.reward);
        EXPECT_EQ(barView->maxBet()->visible(), row.maxBet);
        EXPECT_EQ(mediator()->xpQueue().minimumWidth, 75);
        // Switches to the other kind of player while the bar is open, so the offer has to flip:
        // hidden for a former guest, shown for a new one. The signal alone must bring this about,
        // without reopening the bar.
        login->setSn(row.network == "guest" ? "facebook" : "guest");
        named["RefreshFacebookConnectSignal"]->dispatch();
        EXPECT_EQ(barView->facebookButtonGroup()->visible(), !row.button) << "refreshed on the signal";
        closeBar();
    }
}

}  // namespace
}  // namespace lumi::testing
