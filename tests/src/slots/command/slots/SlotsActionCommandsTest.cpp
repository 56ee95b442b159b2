// The commands of a slot game's seat and tournament actions, each run as the action stream
// runs it: through the ActionCommandSignal of its name, with the bank model, the signed-in
// player "100", a console, and a scheduler whose server clock runs 5 s behind the client's.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/command/NamedSignalCommandMap.h"
#include "core/signals/ActionCommandSignal.h"
#include "server/command/DefaultActionCommand.h"
#include "server/command/ProcessActionCommand.h"
#include "server/model/ActionModel.h"
#include "server/model/VTGSlotsPlayerModel.h"
#include "slots/command/slots/SlotsLeaveActionCommand.h"
#include "slots/command/slots/SlotsSitActionCommand.h"
#include "slots/command/slots/SlotsTournamentSoonActionCommand.h"
#include "slots/command/slots/SlotsTournamentStartedActionCommand.h"
#include "slots/command/slots/SpinActionCommand.h"
#include "slots/command/slots/TournamentEndedActionCommand.h"
#include "slots/dataModel/SlotMachinePlayer.h"
#include "slots/dataModel/action/SlotsLeaveAction.h"
#include "slots/dataModel/action/SlotsSitAction.h"
#include "slots/dataModel/action/SlotsTournamentEndedAction.h"
#include "slots/dataModel/action/SlotsTournamentSoonAction.h"
#include "slots/dataModel/action/SlotsTournamentStartedAction.h"
#include "slots/dataModel/action/SpinAction.h"
#include "slots/dataModel/bonus/BonusOutcome.h"
#include "slots/model/SlotsBankModel.h"
#include "src/server/support/PlayerModelFixture.h"
#include "src/server/support/RecordingConsoleLog.h"

namespace lumi {
namespace {

using testing::PlayerModelFixture;
using testing::RecordingConsoleLog;
using testing::SignalLog;

// Deadlines are built from the server's time in milliseconds. Built from the client's clock
// instead, they would read five seconds more than the row says.
constexpr double SERVER_NOW = PlayerModelFixture::CLIENT_NOW - PlayerModelFixture::SERVER_BEHIND;

// Shorthand for one outcome of a spin. Fields are given in order, so {5, {"Gem"}, 0, true} pays 5,
// shows Gem, gives no free spins and has a bonus.
struct Win {
    double payout = 0;
    std::vector<std::string> symbols;
    int32_t freeSpins = 0;
    bool bonus = false;
};

std::shared_ptr<SlotsOutcome> outcome(const Win& w) {
    auto o = std::make_shared<SlotsOutcome>();
    o->payout = w.payout;
    o->symbols = w.symbols;
    o->freeSpins = w.freeSpins;
    // A default-built bonus is enough: the spin is classed as a bonus because the result is
    // present, whatever it pays.
    if (w.bonus) o->bonusResult = std::make_shared<BonusOutcome>();
    return o;
}

// The defaults make a bet of 1 × 20 = 20 chips. The ending chips of 1234 differ from the 500 the
// seated player starts with, so a test can tell whether the spin was applied.
std::shared_ptr<SpinAction> spinBy(std::string playerId, uint32_t seat, std::vector<Win> wins, double lineBet = 1,
                                   int32_t lines = 20, double endingChips = 1234) {
    auto spin = std::make_shared<SpinAction>();
    spin->playerId = std::move(playerId);
    spin->seatNumber = seat;
    spin->lineBet = lineBet;
    spin->linesPlayed = lines;
    for (const Win& w : wins) spin->wins.push_back(outcome(w));
    spin->endingChips = endingChips;
    return spin;
}

// Holds everything the commands are given, plus two records of what they did: log collects the
// signals raised, in order, and done counts the actions reported as finished. Tests feed actions
// through run() and then compare these with the models.
class SlotsActionCommandsTest : public ::testing::Test {
protected:
    SlotsActionCommandsTest() {
        fx.in->mapInstance<ConsoleModel>(console);
        player = fx.make<VTGSlotsPlayerModel>();
        player->setPlayerId("100");
        fx.in->mapInstance<PlayerModel>(player);
        fx.in->mapInstance(actions);
        fx.in->mapInstance(showSpinner, "ShowSpinnerSignal");
        fx.in->mapInstance(leave, "LeaveSignal");
        // Instantiated by the injector after the action model is mapped; resetGame() on the bank
        // later has to reach that model to clear its current action.
        bank = fx.in->instantiate<SlotsBankModel>();
        fx.in->mapInstance(bank);
        // The names must equal those the actions go by, since that name picks the signal and so
        // the command that runs.
        map.mapSignalClass<ActionCommandSignal, SlotsSitActionCommand>("SlotsSitAction");
        map.mapSignalClass<ActionCommandSignal, SlotsLeaveActionCommand>("SlotsLeaveAction");
        map.mapSignalClass<ActionCommandSignal, SpinActionCommand>("SpinAction");
        map.mapSignalClass<ActionCommandSignal, SlotsTournamentSoonActionCommand>("SlotsTournamentSoonAction");
        map.mapSignalClass<ActionCommandSignal, SlotsTournamentStartedActionCommand>("SlotsTournamentStartedAction");
        map.mapSignalClass<ActionCommandSignal, TournamentEndedActionCommand>("SlotsTournamentEndedAction");
        map.mapSignalClass<ActionCommandSignal, DefaultActionCommand>("DefaultAction");
        // Dispatching this signal takes the next action from the queue, unless one is still
        // current.
        pump = map.mapSignalClass<BaseSignal, ProcessActionCommand>("ProcessNextActionSignal");
        // Each label becomes the first word of its log line, followed by the signal's arguments,
        // as in "outcome 3,40,Seven,2".
        log.listen(*showSpinner, "spinner").listen(*leave, "leave").listen(*bank->spinOutcomeSignal(), "outcome");
        log.listen(bank->onStateChange(), "state");
        actions->onDoneCurrentActionSignal().add([this](const ValueList&) { ++done; });
        // The one seated player: someone other than the signed-in "100", at seat 3 with 500 chips,
        // the values that later checks compare against.
        auto other = std::make_shared<SlotMachinePlayer>();
        other->setUserId("200");
        other->playerId = "200";
        other->seatNumber = 3;
        other->chips = 500;
        bank->syncPlayers({{"a", other}});
    }

    // Runs the action as the stream does: current, then dispatched on its name's signal.
    void run(const std::shared_ptr<ActionData>& action) {
        // Each action gets a revision one above the last, so the queue receives them in rising
        // order.
        action->revision = ++revision;
        actions->queueAction(action, 1);
        // Runs the action only if nothing is current; behind an unfinished action it stays queued,
        // which the tournament end test relies on.
        pump->dispatch();
    }
    // The seat must be occupied, as the player is dereferenced without a check; in this fixture
    // that means seat 3.
    double seatChips(int32_t seat) const { return bank->getSeatPlayer(seat)->chips; }
    // Gives the console lines of one level with the level and its space cut off: "DEBUG abc" comes
    // back as "abc". Calling rfind with position 0 tests for a prefix.
    std::vector<std::string> linesAt(std::string_view level) const {
        std::vector<std::string> out;
        for (const auto& l : console->lines)
            if (l.rfind(std::string(level) + " ", 0) == 0) out.push_back(l.substr(level.size() + 1));
        return out;
    }
    // Narrows a level to lines beginning with "Slots" or "Tournament", so that messages logged by
    // other parts of the action stream do not upset exact comparisons.
    std::vector<std::string> slotLinesAt(std::string_view level) const {
        std::vector<std::string> out;
        for (const auto& l : linesAt(level))
            if (l.rfind("Slots", 0) == 0 || l.rfind("Tournament", 0) == 0) out.push_back(l);
        return out;
    }

    PlayerModelFixture fx;
    // Members are built in the order declared: the map needs fx and the action model needs the
    // console, so both have to come first.
    NamedSignalCommandMap map{fx.in};
    std::shared_ptr<RecordingConsoleLog> console = std::make_shared<RecordingConsoleLog>();
    std::shared_ptr<VTGSlotsPlayerModel> player;
    std::shared_ptr<ActionModel> actions = std::make_shared<ActionModel>(console);
    std::shared_ptr<BaseSignal> showSpinner = std::make_shared<BaseSignal>("ShowSpinnerSignal");
    std::shared_ptr<BaseSignal> leave = std::make_shared<BaseSignal>("LeaveSignal");
    std::shared_ptr<SlotsBankModel> bank;
    std::shared_ptr<BaseSignal> pump;
    SignalLog log;
    int done = 0;
    int32_t revision = 0;
};

// ---- spins ---------------------------------------------------------------------------------

struct SpinRow {
    // Becomes the end of the generated test's name, so it may hold only letters, digits and
    // underscores and must differ between rows.
    const char* name;
    std::vector<Win> wins;
    double lineBet;
    // The class at the end is a number from 0 to 4 in the order of
    // SpinAction::SPIN_RESULT_STRINGS, so 2 is "Big Win".
    std::string expected;  // the spin-outcome signal: seat, total, symbol, class
};

class SpinClassTest : public SlotsActionCommandsTest, public ::testing::WithParamInterface<SpinRow> {};

// A bonus gives class 4, else free spins give 3, whatever the total. After that the total is held
// against the bet: at a bet of 20, 40 is class 2, 39 and 21 are class 1, and 20 is class 0. With
// no win and no bet, 0 would equal twice the bet, yet the class is still 0.
TEST_P(SpinClassTest, another_players_spin_moves_their_chips_and_announces_total_symbol_and_class) {
    const SpinRow& row = GetParam();
    run(spinBy("200", 3, row.wins, row.lineBet));
    // The total adds up the payouts, while the symbol is the first one of the best-paying outcome.
    // Payouts of 15 and 15 give 30 and keep the earlier Bar; 10 then 12 gives 22 and moves on to
    // Plum. A better outcome without symbols leaves the earlier symbol, and an outcome paying
    // nothing names none.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"outcome 3," + row.expected}));
    // The chips are set to the spin's ending chips, not worked out from 500, the bet and the win.
    EXPECT_EQ(seatChips(3), 1234);
    EXPECT_EQ(done, 1);
    // The command reported itself finished, which frees the stream for the next action.
    EXPECT_EQ(actions->currentAction(), nullptr);
}

// The bet is 1 × 20 lines unless a row says otherwise.
INSTANTIATE_TEST_SUITE_P(
    Classes, SpinClassTest,
    ::testing::Values(
        SpinRow{"bonus_below_the_bet", {{5, {"Gem"}, 0, true}}, 1, "5,Gem,4"},
        SpinRow{"bonus_beats_free_spins", {{0, {}, 5, false}, {0, {}, 0, true}}, 1, "0,,4"},
        SpinRow{"free_spins_whatever_the_total", {{100, {"Scatter"}, 3, false}}, 1, "100,Scatter,3"},
        SpinRow{"one_free_spin_is_a_scatter", {{0, {"Scatter"}, 1, false}}, 1, "0,,3"},
        // A win of less than a chip at a bet of 0.2 still names its symbol.
        SpinRow{"a_win_below_one_chip", {{0.5, {"Cherry"}}}, 0.01, "0.5,Cherry,2"},
        SpinRow{"no_free_spins_is_not_a_scatter", {{10, {"Scatter"}, 0, false}}, 1, "10,Scatter,0"},
        SpinRow{"exactly_twice_the_bet", {{40, {"Seven"}}}, 1, "40,Seven,2"},
        SpinRow{"just_under_twice_the_bet", {{39, {"Seven"}}}, 1, "39,Seven,1"},
        SpinRow{"just_above_the_bet", {{21, {"Bar"}}}, 1, "21,Bar,1"},
        SpinRow{"equal_to_the_bet", {{20, {"Bar"}}}, 1, "20,Bar,0"},
        SpinRow{"a_bet_of_lines_times_line_bet", {{20, {"Bar"}}}, 0.5, "20,Bar,2"},
        SpinRow{"no_wins", {}, 1, "0,,0"},
        SpinRow{"no_wins_at_no_bet", {}, 0, "0,,0"},
        SpinRow{"equal_best_keeps_the_earlier", {{15, {"Bar", "Seven"}}, {15, {"Cherry"}}}, 1, "30,Bar,1"},
        SpinRow{"a_better_outcome_without_symbols_keeps_the_symbol", {{10, {"Bar"}}, {30, {}}}, 1, "40,Bar,2"},
        SpinRow{"a_later_better_outcome_takes_over", {{10, {"Bar"}}, {12, {"Plum"}}}, 1, "22,Plum,1"}),
    [](const ::testing::TestParamInfo<SpinRow>& info) { return std::string(info.param.name); });

TEST_F(SlotsActionCommandsTest, the_signed_in_players_own_spin_and_a_spin_at_an_empty_seat) {
    run(spinBy("100", 3, {{500, {"Seven"}}}, 1, 20, 9999));
    EXPECT_TRUE(log.lines.empty()) << "the player's own spin is shown from the spin answer";
    // The ending chips of 9999 are ignored for the player's own spin, but the action still has to
    // finish or the stream would stop.
    EXPECT_EQ(seatChips(3), 500);
    EXPECT_EQ(done, 1);

    // Nobody sits at seat 5, so there are no chips to set; the outcome is announced all the same,
    // with 50 at a bet of 20 giving class 2.
    run(spinBy("300", 5, {{50, {"Bar"}}}, 1, 20, 777));
    EXPECT_EQ(log.lines, (std::vector<std::string>{"outcome 5,50,Bar,2"})) << "announced without a player";
    EXPECT_EQ(seatChips(3), 500);
    EXPECT_EQ(done, 2);
}

// ---- seats ---------------------------------------------------------------------------------

TEST_F(SlotsActionCommandsTest, a_leave_stands_the_player_up_only_when_it_is_the_signed_in_one) {
    struct Row {
        std::string playerId;
        std::vector<std::string> signals;
    };
    // The signed-in player comes second on purpose for what follows: the log is cleared at the
    // start of each round, so the two signals of this row are still there when the sit is checked
    // below.
    for (const Row& row : {Row{"200", {}}, Row{"100", {"spinner", "leave"}}}) {
        log.lines.clear();
        auto action = std::make_shared<SlotsLeaveAction>();
        action->playerId = row.playerId;
        action->seatNumber = 3;
        run(action);
        EXPECT_EQ(log.lines, row.signals) << row.playerId;
        // The line is written for either player, so a leave that raises no signals can still be
        // seen to have run.
        EXPECT_EQ(linesAt("DEBUG").back(), "SlotsLeaveActionCommand Received for " + row.playerId);
    }
    EXPECT_EQ(done, 2);
    // The sit adds to done but not to the log, which keeps the two lines from the last leave.
    run(std::make_shared<SlotsSitAction>());
    EXPECT_EQ(done, 3);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"spinner", "leave"})) << "a sit changes nothing";
}

// ---- the tournament ------------------------------------------------------------------------

struct SoonRow {
    const char* name;
    std::optional<double> secondsAhead;  // none: no deadline
    // Expected lines for each console level, compared whole, so an extra line at one level fails
    // the row too.
    std::vector<std::string> messages, warnings, errors;
};

class SoonTest : public SlotsActionCommandsTest, public ::testing::WithParamInterface<SoonRow> {};

TEST_P(SoonTest, the_time_to_start_is_logged_and_the_tournament_chips_set_in_every_case) {
    const SoonRow& row = GetParam();
    auto soon = std::make_shared<SlotsTournamentSoonAction>();
    soon->startingChips = 2500;
    // Seconds become milliseconds; with no value the action keeps its deadline unset.
    if (row.secondsAhead) soon->deadline = Date{SERVER_NOW + *row.secondsAhead * 1000};
    run(soon);
    EXPECT_EQ(slotLinesAt("MESSAGE"), row.messages);
    EXPECT_EQ(slotLinesAt("WARNING"), row.warnings);
    EXPECT_EQ(slotLinesAt("ERROR"), row.errors);
    // Set even when the deadline has passed or is missing, so a late action does not leave the
    // player without tournament chips.
    EXPECT_EQ(player->tournamentChips(), 2500);
    EXPECT_EQ(done, 1);
}

// The rows sit on both sides of each change: 6.5 s has no warning while 5 s has one, and 0.5 s
// already counts as expired because it rounds down to 0:00.
INSTANTIATE_TEST_SUITE_P(
    Deadlines, SoonTest,
    ::testing::Values(
        SoonRow{"well_ahead", 75, {"SlotsTournamentSoonAction: Starting Chips: 2500, Starts In: 1:15"}, {}, {}},
        SoonRow{"six_seconds", 6.5, {"SlotsTournamentSoonAction: Starting Chips: 2500, Starts In: 0:06"}, {}, {}},
        SoonRow{"five_seconds",
                5,
                {"SlotsTournamentSoonAction: Starting Chips: 2500, Starts In: 0:05"},
                {"SlotsTournamentSoonAction: close to expiring 0:05"},
                {}},
        SoonRow{"four_seconds",
                4,
                {"SlotsTournamentSoonAction: Starting Chips: 2500, Starts In: 0:04"},
                {"SlotsTournamentSoonAction: close to expiring 0:04"},
                {}},
        SoonRow{"under_a_second",
                0.5,
                {"SlotsTournamentSoonAction: Starting Chips: 2500, Starts In: 0:00"},
                {},
                {"SlotsTournamentSoonAction: expired deadline0:00"}},
        SoonRow{"at_the_deadline",
                0,
                {"SlotsTournamentSoonAction: Starting Chips: 2500, Starts In: 0:00"},
                {},
                {"SlotsTournamentSoonAction: expired deadline0:00"}},
        SoonRow{"past_it",
                -30,
                {"SlotsTournamentSoonAction: Starting Chips: 2500, Starts In: 0:00"},
                {},
                {"SlotsTournamentSoonAction: expired deadline0:00"}},
        SoonRow{"without_a_deadline",
                std::nullopt,
                {"SlotsTournamentSoonAction: Starting Chips: 2500, Starts In: 0:00"},
                {},
                {"SlotsTournamentSoonAction: expired deadline0:00"}}),
    [](const ::testing::TestParamInfo<SoonRow>& info) { return std::string(info.param.name); });

TEST_F(SlotsActionCommandsTest, the_start_sets_the_chips_the_end_time_and_the_state_once) {
    auto started = std::make_shared<SlotsTournamentStartedAction>();
    started->startingChips = 5000;
    // 300'000 ms after the server's present time, which the message shows as 5:00.
    started->tournamentEndTime = Date{SERVER_NOW + 300'000};
    run(started);
    EXPECT_EQ(slotLinesAt("MESSAGE"),
              (std::vector<std::string>{"SlotsTournamentStartedAction: Starting Chips: 5000, Time Remaining: 5:00"}));
    EXPECT_EQ(player->tournamentChips(), 5000);
    // Ends the test if no end time was set, since the next line dereferences it.
    ASSERT_TRUE(bank->tournamentEndTime);
    EXPECT_EQ(bank->tournamentEndTime->ms, SERVER_NOW + 300'000);
    EXPECT_EQ(bank->state(), "TOURNAMENT_IN_PROGRESS");
    EXPECT_EQ(log.lines, (std::vector<std::string>{"state TOURNAMENT_IN_PROGRESS"}));
    EXPECT_EQ(done, 1);

    // A repeat (after a reconnect) changes no state and raises no signal; a past end reads 0:00.
    started = std::make_shared<SlotsTournamentStartedAction>();
    started->startingChips = 5000;
    started->tournamentEndTime = Date{SERVER_NOW - 1000};
    run(started);
    EXPECT_EQ(slotLinesAt("MESSAGE").back(), "SlotsTournamentStartedAction: Starting Chips: 5000, Time Remaining: 0:00");
    // The log was not cleared after the first start, so one line in total means the repeat raised
    // no second state signal.
    EXPECT_EQ(log.lines.size(), 1u);
}

// Unlike the other commands here, the one for the end does not report its action as done. The
// action stays current and holds back the queue until clearActionQueue() or resetGame() removes
// it.
TEST_F(SlotsActionCommandsTest, the_end_keeps_its_action_so_nothing_later_runs_until_the_queue_is_cleared) {
    // Set beforehand so that the change back to "CHIPS" can be seen.
    player->tableCurrency = "TOURNAMENT_CHIPS";
    auto ended = std::make_shared<SlotsTournamentEndedAction>();
    ended->results = std::vector<std::shared_ptr<TournamentResult>>{std::make_shared<TournamentResult>()};
    run(ended);
    EXPECT_EQ(slotLinesAt("MESSAGE"), (std::vector<std::string>{"TournamentEndedAction"}));
    ASSERT_TRUE(bank->tournamentResults);
    EXPECT_EQ(bank->tournamentResults->size(), 1u);
    EXPECT_EQ(player->tableCurrency, "CHIPS");
    EXPECT_EQ(bank->state(), "TOURNAMENT_ENDED");
    EXPECT_EQ(done, 0);
    // Still the same action object: this is what blocks the ones queued after it.
    EXPECT_EQ(actions->currentAction(), ended);

    auto later = spinBy("200", 3, {{50, {"Bar"}}});
    run(later);
    // A further dispatch shows that the spin is held by the current action and is not merely
    // waiting for another push.
    pump->dispatch();
    EXPECT_EQ(seatChips(3), 500) << "the later spin waits";
    EXPECT_EQ(log.lines, (std::vector<std::string>{"state TOURNAMENT_ENDED"}));

    for (int cleared = 0; cleared < 2; ++cleared) {
        // Once by clearing the queue, once by resetting the game.
        if (cleared == 0) {
            // Drops the waiting spin along with the current action; if it were still queued, its
            // outcome for seat 3 would show up in the log below.
            actions->clearActionQueue();
        } else {
            // Blocks the stream again, so that the reset has something to clear.
            run(std::make_shared<SlotsTournamentEndedAction>());
            EXPECT_NE(actions->currentAction(), nullptr);
            bank->resetGame();
            EXPECT_EQ(actions->currentAction(), nullptr);
        }
        // Removes the state lines, leaving only what the next spin raises.
        log.lines.clear();
        // Seat 4 is empty, which does not matter here: an outcome in the log is enough to show
        // that the stream moves again.
        run(spinBy("300", 4, {{50, {"Bar"}}}));
        EXPECT_EQ(log.lines, (std::vector<std::string>{"outcome 4,50,Bar,2"})) << cleared;
    }
}

// ---- the records' log form ----------------------------------------------------------------

TEST(SlotActionRecordsTest, each_names_itself_and_gives_its_parameters_in_lower_case) {
    auto leaveAction = std::make_shared<SlotsLeaveAction>();
    // Mixed case on purpose: the parameters come out as "abc9 (4)" while the action's name keeps
    // its capitals.
    leaveAction->playerId = "AbC9";
    leaveAction->seatNumber = 4;
    auto started = std::make_shared<SlotsTournamentStartedAction>();
    // Above 2147483647, the largest signed 32-bit value, so it would print wrongly if it passed
    // through such a type.
    started->startingChips = 3000000000u;
    auto ended = std::make_shared<TournamentEndedAction>();
    auto slotsEnded = std::make_shared<SlotsTournamentEndedAction>();
    // Three null entries: the text gives only the number of results, so the entries must not be
    // dereferenced. The plain ended action above has no results and prints 0.
    slotsEnded->results = std::vector<std::shared_ptr<TournamentResult>>(3);
    // Without a deadline there is no time of day to give, so the brackets stay empty.
    auto soon = std::make_shared<SlotsTournamentSoonAction>();
    struct Row {
        std::shared_ptr<ActionData> action;
        std::string text;
    };
    for (const Row& row : {Row{std::make_shared<SlotsSitAction>(), "SlotsSitAction()"},
                           Row{std::make_shared<SpinAction>(), "SpinAction()"}, Row{leaveAction, "SlotsLeaveAction(abc9 (4))"},
                           Row{started, "SlotsTournamentStartedAction(3000000000)"},
                           Row{ended, "TournamentEndedAction(0)"}, Row{slotsEnded, "SlotsTournamentEndedAction(3)"},
                           Row{soon, "SlotsTournamentSoonAction()"}}) {
        EXPECT_EQ(row.action->toString(), row.text);
    }
    // The order matters, because a spin's class number is the position of its name in this array.
    EXPECT_EQ(SpinAction::SPIN_RESULT_STRINGS,
              (std::array<std::string_view, 5>{"Lose", "Win", "Big Win", "Scatter", "Bonus"}));
}

TEST(SlotActionRecordsTest, the_soon_action_gives_the_local_time_of_day_of_its_deadline) {
    const char* saved = std::getenv("TZ");
    // Copied before setenv(), which may change or free the storage the returned pointer refers to;
    // afterwards saved serves only to tell whether the variable existed.
    const std::string before = saved ? saved : "";
    setenv("TZ", "UTC", 1);
    // Makes the C library take up the changed zone before a local time is worked out.
    tzset();
    SlotsTournamentSoonAction soon;
    // 1,700,000,000 s leaves 80,000 s after whole days, which is 22 h, 13 min and 20 s.
    soon.deadline = Date{1'700'000'000'000.0};  // 22:13:20 UTC
    // An EXPECT, so a mismatch does not leave the function before the zone is restored.
    EXPECT_EQ(soon.params(), "22:13:20");
    // A variable that was not set is removed again, since an empty TZ is not the same as none.
    if (saved) setenv("TZ", before.c_str(), 1); else unsetenv("TZ");
    tzset();
}

}  // namespace
}  // namespace lumi
