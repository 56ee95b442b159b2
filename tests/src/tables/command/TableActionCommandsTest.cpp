// The table's game actions run through the action pump on the commands bound to their names,
// against the table model, with a stand-in for the table screen that fires each completion
// signal on the next frame.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "core/command/NamedSignalCommandMap.h"
#include "core/record/FunctionValue.h"
#include "core/context/GameContextTables.h"
#include "core/service/IPromotionsService.h"
#include "core/signals/ActionCommandSignal.h"
#include "core/signals/ShowLevelUpSignal.h"
#include "core/util/PopupQueue.h"
#include "server/command/ProcessActionCommand.h"
#include "server/dataModel/LevelUpPendingAward.h"
#include "slots/model/SlotsBankModel.h"
#include "src/tables/support/TableActionWiring.h"
#include "support/TableServiceBed.h"
#include "tables/context/TableActionBindings.h"
#include "tables/dataModel/TableData.h"
#include "tables/dataModel/action/BetAction.h"
#include "tables/dataModel/action/BlackjackAction.h"
#include "tables/dataModel/action/BustAction.h"
#include "tables/dataModel/action/ChipsAddedAction.h"
#include "tables/dataModel/action/DealAction.h"
#include "tables/dataModel/action/DealerBlackjackAction.h"
#include "tables/dataModel/action/DealerCheckCardAction.h"
#include "tables/dataModel/action/DealerDoneAction.h"
#include "tables/dataModel/action/DoubleDownAction.h"
#include "tables/dataModel/action/EndOfHandAction.h"
#include "tables/dataModel/action/EndOfRoundAction.h"
#include "tables/dataModel/action/FinishedBettingAction.h"
#include "tables/dataModel/action/HitAction.h"
#include "tables/dataModel/action/InsuranceAction.h"
#include "tables/dataModel/action/ItsYourTurnAction.h"
#include "tables/dataModel/action/LeaveAction.h"
#include "tables/dataModel/action/LoseAction.h"
#include "tables/dataModel/action/OfferInsuranceAction.h"
#include "tables/dataModel/action/PushAction.h"
#include "tables/dataModel/action/ReadyToPlayAction.h"
#include "tables/dataModel/action/ResolveInsuranceAction.h"
#include "tables/dataModel/action/RevealCardAction.h"
#include "tables/dataModel/action/ShuffleAction.h"
#include "tables/dataModel/action/SitAction.h"
#include "tables/dataModel/action/SitOutAction.h"
#include "tables/dataModel/action/SplitAction.h"
#include "tables/dataModel/action/StandAction.h"
#include "tables/dataModel/action/SurrenderAction.h"
#include "tables/dataModel/action/TipDealerAction.h"
#include "tables/dataModel/action/TournamentBustOutAction.h"
#include "tables/dataModel/action/TournamentSoonAction.h"
#include "tables/dataModel/action/TournamentStartedAction.h"
#include "tables/dataModel/action/WaitingForBets.h"
#include "tables/dataModel/action/WinAction.h"
#include "tables/dataModel/spec/TableSpec.h"

using namespace lumi;
using namespace lumi::testing;

namespace {

using Lines = std::vector<std::string>;

// Fills in the seat and hand alone, so any other field keeps what the record's constructor gave
// it. Tests lean on this: a hit built here without more has no totals list, which a later test
// expects to fail.
template <typename A>
std::shared_ptr<A> handAction(int32_t seat, int32_t hand = 0) {
    auto a = std::make_shared<A>();
    a->setSeat(seat);
    a->setHand(hand);
    return a;
}

// The chips are a new total, not an amount to add: a push of 1500 on the local seat is expected to
// leave a table balance of exactly 1500.
template <typename A>
std::shared_ptr<A> chipsAction(int32_t seat, int32_t hand, double chips) {
    auto a = handAction<A>(seat, hand);
    a->setChips(chips);
    return a;
}

// The user id matters as much as the number: records such as ChipsAddedAction and TipDealerAction
// name a player by id, and the expected lines then carry the number of the seat where that id
// sits.
std::shared_ptr<SeatData> seatOf(int32_t number, const std::string& userId) {
    auto seat = std::make_shared<SeatData>();
    seat->seatNumber = number;
    seat->player = std::make_shared<TablePlayer>();
    seat->player->setUserId(userId);
    seat->clear();
    return seat;
}

// The table 55 with the dealer, the local player "42" at seat 1 and the player "7" at seat 2,
// each with hand 0; the pump and every table action bound as the game binds them.
class TableActionCommandsTest : public ::testing::Test {
protected:
    // Initialises the game before touching its fields and seats, then makes seat 1 the local one.
    // The round of 4 set here comes back later as the round of the local player's first bet.
    TableActionCommandsTest() {
        TableModel& m = *bed.model;
        m.initGame(std::make_shared<TableData>());
        m.id = 55;
        m.round = 4;
        m.spec = std::make_shared<TableSpec>();
        m.addDealer();
        m.addSeat(seatOf(1, "42"));
        m.addSeat(seatOf(2, "7"));
        bed.player->setSeatNumber(1);
        // Records each level-up shown and keeps its last argument, the function that tells the
        // queue the pop-up is closed. The signal must carry at least one value, since back() on an
        // empty list is undefined.
        levelUp->add([this](const ValueList& values) {
            ++levelUps;
            levelUpDone = values.back();
        });
        // Throws away the announcements made while seating the players, so a test's first take()
        // holds just what its own records caused.
        bed.take();
    }
    // The body runs before any member is destroyed, so the model is reset while the bed and the
    // wiring still exist.
    ~TableActionCommandsTest() override { bed.model->resetGame(); }

    // Queues the record at the next revision and pulses the pump once.
    void play(const std::shared_ptr<ActionData>& action) {
        // Counts up before use, so the first record gets revision 1. A record at or below the last
        // revision is completed without running its command, so a test that sets its own revision
        // has to choose a higher one.
        action->revision = ++revision_;
        // Stamps the model's current round, so an end of round played this way is never behind.
        // Tests of a lagging round set both numbers themselves and queue the record by hand.
        action->round = bed.model->round;
        bed.actions->queueAction(action, 1);
        // One pulse starts the record. A command that finishes at once leaves no current action
        // behind; one that waits for the screen or the server stays current until its answer
        // comes.
        pump->dispatch();
    }
    // The screen shows what the last frame changed: the completions it holds fire, then the
    // frame passes.
    void frame() {
        // Empties the shared list before firing anything, so a completion added during a dispatch
        // lands in the fresh list and waits for the next frame instead of disturbing this loop.
        // The local copy also keeps the signals alive while they fire.
        const auto due = std::exchange(completions, {});
        for (const auto& c : due) c->dispatch();
        bed.frame();
    }
    // True while a record is still waiting. Checked right after play(), it tells commands that
    // complete at once from those that need a frame or an answer.
    bool current() const { return bed.actions->currentAction() != nullptr; }
    // Compares whole lines, so arguments must match too. Use mentions() to look for a name
    // whatever its arguments are.
    static bool has(const Lines& lines, const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    static bool mentions(const Lines& lines, const std::string& part) {
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
    }
    // Dereferences both lookups unchecked, so the seat and the hand must exist. The reference
    // should not be kept across a call that may remove the seat or its hands.
    HandData& hand(int32_t seat, int32_t number = 0) { return *bed.model->getSeat(seat)->getHand(number); }
    // Turns a missing list into an empty one, so tests that expect no buttons pass both when none
    // were set and when the list is empty.
    std::vector<std::string> buttons(int32_t seat, int32_t number = 0) {
        const auto list = bed.model->getEnabledButtons(seat, number);
        return list ? *list : std::vector<std::string>{};
    }

    // Order matters in these members: the wiring is built from the bed, and the references below
    // bind to fields of the wiring. Destruction runs the other way, so the wiring goes while the
    // bed is still there.
    TableServiceBed bed;
    TableActionWiring wiring{bed};
    std::shared_ptr<BaseSignal>& pump = wiring.pump;
    std::shared_ptr<PopupQueue>& queue = wiring.queue;
    std::shared_ptr<ShowLevelUpSignal>& levelUp = wiring.levelUp;
    std::shared_ptr<FakePromotions>& promotions = wiring.promotions;
    std::shared_ptr<SlotsBankModel>& bank = wiring.bank;
    // Shared with the wiring: a waiting command's completion signal shows up here, and frame()
    // fires and drops it. Clearing the list plays a screen that never answers.
    std::vector<Completion>& completions = wiring.completions;
    int levelUps = 0;
    // Holds the close function of the latest level-up. Calling it lets the pop-up queued behind
    // move on.
    Value levelUpDone;

private:
    int32_t revision_ = 0;
};

}  // namespace

TEST_F(TableActionCommandsTest, every_table_action_has_its_own_signal_and_a_forced_stand_falls_back_to_the_table_default) {
    std::vector<std::string> keys{"DefaultTableAction"};
    // Collects the expected names from the game's own table, so a newly listed action without a
    // binding fails the mapping check. The count of 34 is the default action plus the 33 names
    // that remain once TournamentEndedAction is skipped.
    for (const auto key : GameContextTables::tableActions())
        if (key != "TournamentEndedAction") keys.emplace_back(key);
    ASSERT_EQ(keys.size(), 34u);
    for (const auto& key : keys) {
        // Asserts rather than expects, so the test stops before asking for a signal that was never
        // mapped.
        ASSERT_TRUE(bed.fx.in->hasMapping<ActionCommandSignal>(key)) << key;
        EXPECT_EQ(bed.fx.in->get<ActionCommandSignal>(key)->name(), key);
    }
    // These two names have no signal of their own, so their records must go through
    // DefaultTableAction. That default does the shared bookkeeping of a hand and nothing more.
    EXPECT_FALSE(bed.fx.in->hasMapping<ActionCommandSignal>("Forced StandAction"));
    EXPECT_FALSE(bed.fx.in->hasMapping<ActionCommandSignal>("HandAction"));

    // A forced stand: only the active seat and hand move and the buttons are replaced.
    auto forced = handAction<StandAction>(2, 0);
    // The flag alone changes the route. The plain stand among the rows below also announces
    // onPlayerStand and onHideTurnIndicator; the forced one must announce just the change of
    // buttons.
    forced->forced = true;
    forced->enabledButtons = std::vector<std::string>{"HIT"};
    play(forced);
    EXPECT_FALSE(current()) << "done at once";
    const Lines lines = bed.take();
    EXPECT_EQ(lines, (Lines{"onEnabledButtonsChanged 2,0"}));
    EXPECT_EQ(bed.model->activeSeatNumber, 2);
    EXPECT_EQ(buttons(2), (std::vector<std::string>{"HIT"}));

    // The dealer's end changes nothing.
    play(std::make_shared<DealerDoneAction>());
    EXPECT_FALSE(current());
    EXPECT_TRUE(bed.take().empty());
}

// Holds a factory instead of a record, because play() writes a revision and a round into what it
// is given and each test needs a fresh one.
struct InstantRow {
    const char* name;
    std::function<std::shared_ptr<ActionData>()> make;
    // Compared as a whole list, so a missing line, an extra line or a changed order fails the row.
    Lines expected;  // the model's announcements, in order
};

class InstantCommands : public TableActionCommandsTest, public ::testing::WithParamInterface<InstantRow> {};

// No frame passes between play() and the checks, so a command that waited for a completion would
// still be current and fail here.
TEST_P(InstantCommands, apply_their_record_and_complete_at_once) {
    play(GetParam().make());
    EXPECT_FALSE(current()) << GetParam().name;
    EXPECT_EQ(bed.take(), GetParam().expected) << GetParam().name;
}

// The rows share a pattern: a chips record announces the chips first, then a hand record its
// buttons, then the action its own lines. Records that are no hand action, such as leaving or
// tipping, have no buttons line. Most rows use seat 2, so the local player's balance and state
// stay out of the picture.
const InstantRow kInstant[] = {
    {"a bare hand action", [] { return handAction<HandAction>(1, 0); }, {"onEnabledButtonsChanged 1,0"}},
    {"a bare chips action of another seat",
     [] { return chipsAction<ChipsAction>(2, 0, 300); },
     {"onChipsChange 2,300", "onEnabledButtonsChanged 2,0"}},
    {"blackjack",
     [] {
         auto a = chipsAction<BlackjackAction>(2, 0, 150);
         // The amount won and the signed data travel together in onWinChips as 15 and sig, while
         // the chips of 150 are announced separately as the new total.
         a->winAmount = 15;
         a->ogRewardSignedData = "sig";
         return a;
     },
     {"onChipsChange 2,150", "onEnabledButtonsChanged 2,0", "onPlayerBlackjack 2,0,null", "onWinChips 2,0,15,sig"}},
    {"win",
     [] {
         auto a = chipsAction<WinAction>(2, 0, 140);
         // Without signed data the last argument of onWinChips is null. The total of 140 and the
         // win of 40 are reported side by side; the command does not add them.
         a->winAmount = 40;
         return a;
     },
     {"onChipsChange 2,140", "onEnabledButtonsChanged 2,0", "onPlayerWin 2,0,null", "onWinChips 2,0,40,null"}},
    {"bust", [] { return handAction<BustAction>(2, 0); },
     {"onEnabledButtonsChanged 2,0", "onPlayerBust 2,0,null", "onPlayerLoseChips 2,0,null", "onHideTurnIndicator 2,0,null"}},
    {"a hit over 21 plays no reaction",
     [] {
         auto a = handAction<HitAction>(2, 0);
         // The single total is over 21, so the hand is bust and the hit reaction is left out; the
         // buttons still change.
         a->handValues = std::vector<int32_t>{22};
         return a;
     },
     {"onEnabledButtonsChanged 2,0"}},
    {"a soft hit plays it",
     [] {
         auto a = handAction<HitAction>(2, 0);
         // A soft hand has two totals, here 12 and 22. One at or below 21 is enough for the
         // reaction, so a check of the last or highest total alone would break this row.
         a->handValues = std::vector<int32_t>{12, 22};
         return a;
     },
     {"onEnabledButtonsChanged 2,0", "onPlayerHit 2,0,null"}},
    {"a hit to 21 plays it",
     [] {
         auto a = handAction<HitAction>(2, 0);
         // The upper limit is inclusive: 21 still plays the reaction, where 22 does not.
         a->handValues = std::vector<int32_t>{21};
         return a;
     },
     {"onEnabledButtonsChanged 2,0", "onPlayerHit 2,0,null"}},
    {"a hit without totals plays none",
     [] {
         auto a = handAction<HitAction>(2, 0);
         // The list is present but empty, so no total is within 21 and no reaction plays. This
         // differs from a list that was never set, which makes the command fail.
         a->handValues = std::vector<int32_t>{};
         return a;
     },
     {"onEnabledButtonsChanged 2,0"}},
    {"surrender", [] { return chipsAction<SurrenderAction>(2, 0, 95); },
     {"onChipsChange 2,95", "onEnabledButtonsChanged 2,0", "onSurrender 2", "onHideTurnIndicator 2,0,null"}},
    {"stand", [] { return handAction<StandAction>(2, 0); },
     {"onEnabledButtonsChanged 2,0", "onPlayerStand 2,0,null", "onHideTurnIndicator 2,0,null"}},
    {"lose", [] { return handAction<LoseAction>(2, 0); },
     {"onEnabledButtonsChanged 2,0", "onPlayerLoseChips 2,0,null", "onHandLost 2,0,null"}},
    {"push", [] { return chipsAction<PushAction>(2, 0, 100); },
     {"onChipsChange 2,100", "onEnabledButtonsChanged 2,0", "onPlayerPush 2,0,null"}},
    {"insurance taken",
     [] {
         auto a = chipsAction<InsuranceAction>(2, 0, 95);
         // A positive amount means the insurance was taken and is passed on in the announcement.
         // The next row shows that an amount of 0 means it was declined, although the record type
         // is the same.
         a->insuranceAmount = 5;
         return a;
     },
     {"onChipsChange 2,95", "onEnabledButtonsChanged 2,0", "onTakeInsurance 2,5,false"}},
    {"insurance declined",
     [] {
         auto a = chipsAction<InsuranceAction>(2, 0, 100);
         a->insuranceAmount = 0;
         return a;
     },
     {"onChipsChange 2,100", "onEnabledButtonsChanged 2,0", "onDeclineInsurance 2"}},
    {"leave",
     [] {
         auto a = std::make_shared<LeaveAction>();
         a->seatNumber = 2;
         return a;
     },
     {"onRemoveSeat 2"}},
    {"chips added to another player",
     [] {
         auto a = std::make_shared<ChipsAddedAction>();
         // The seat is found through the user id: 7 sits at seat 2, hence the 2 in the expected
         // line. The total of 900 replaces the chips there.
         a->userId = "7";
         a->total = 900;
         return a;
     },
     {"onChipsChange 2,900"}},
    {"chips added to nobody seated",
     [] {
         auto a = std::make_shared<ChipsAddedAction>();
         // No seat has this id. The command must take that as nothing to do and still complete,
         // not fail.
         a->userId = "99";
         a->total = 900;
         return a;
     },
     {}},
    {"the dealer tipped by a seated player",
     [] {
         auto a = std::make_shared<TipDealerAction>();
         a->userId = "7";
         a->tipAmount = 2;
         return a;
     },
     {"onTippedDealer 2,2"}},
    {"insurance resolved on the local seat whatever seat it names",
     [] {
         // Names seat 2, yet the resolve line carries 1, the local seat, along with the amount of
         // 10. Seat 2 appears just in the buttons line, which comes from the shared hand
         // bookkeeping.
         auto a = handAction<ResolveInsuranceAction>(2, 0);
         a->amount = 10;
         return a;
     },
     {"onEnabledButtonsChanged 2,0", "onResolveInsurance 0,1,10,null"}},
    {"the end of another seat's hand", [] { return chipsAction<EndOfHandAction>(2, 0, 80); },
     {"onChipsChange 2,80", "onEnabledButtonsChanged 2,0"}},
    {"another seat sitting out", [] { return handAction<SitOutAction>(2, 0); }, {"onEnabledButtonsChanged 2,0"}},
    {"a tournament bust-out only logs", [] { return std::make_shared<TournamentBustOutAction>(); }, {}},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// InstantRow. Without it a failing row would be printed as raw bytes instead of its name.
void PrintTo(const InstantRow& row, std::ostream* out) { *out << row.name; }

INSTANTIATE_TEST_SUITE_P(Rows, InstantCommands, ::testing::ValuesIn(kInstant));

// One long sequence on a single table: later steps start from what earlier ones left, so moving a
// step can change the state that the next one checks.
TEST_F(TableActionCommandsTest, the_local_players_records_move_the_balance_state_and_active_seat) {
    TableModel& m = *bed.model;
    auto chips = std::make_shared<ChipsAddedAction>();
    chips->userId = "42";
    chips->total = 1234;
    // The id 42 is the local player, so the total must reach two places, the player's table
    // balance and the chips of seat 1.
    play(chips);
    EXPECT_EQ(bed.player->tableBalance(), 1234);
    EXPECT_EQ(m.getSeat(1)->chips, 1234);

    play(chipsAction<PushAction>(1, 0, 1500));
    EXPECT_EQ(bed.player->tableBalance(), 1500) << "a chips action of the player's own seat";

    auto offer = std::make_shared<OfferInsuranceAction>();
    // Seat 1 is not among the seats offered, so the state must not become INSURANCE, but the
    // record's buttons still land on seat 1. The second offer names seats 1 and 2 and does change
    // the state.
    offer->seats = std::vector<int32_t>{2};
    offer->enabledButtons = std::vector<std::string>{"INSURE"};
    play(offer);
    EXPECT_NE(m.state(), std::optional<std::string>("INSURANCE")) << "the local seat was not offered it";
    EXPECT_EQ(buttons(1), (std::vector<std::string>{"INSURE"})) << "its buttons go to the local seat anyway";
    offer = std::make_shared<OfferInsuranceAction>();
    offer->seats = std::vector<int32_t>{1, 2};
    play(offer);
    EXPECT_EQ(m.state(), std::optional<std::string>("INSURANCE"));

    play(handAction<SitOutAction>(1, 0));
    EXPECT_EQ(m.state(), std::optional<std::string>("OUT"));

    // Starts from PLAY so that a change would show. The end of seat 2's hand clears the active
    // seat and hand to -1 but leaves the state; the end of the local hand moves it to IDLE.
    m.setState(std::string("PLAY"));
    play(chipsAction<EndOfHandAction>(2, 0, 10));
    EXPECT_EQ(m.state(), std::optional<std::string>("PLAY")) << "another seat's end of hand";
    EXPECT_EQ(m.activeSeatNumber, -1);
    EXPECT_EQ(m.activeHandNumber, -1);
    play(chipsAction<EndOfHandAction>(1, 0, 10));
    EXPECT_EQ(m.state(), std::optional<std::string>("IDLE"));

    m.pendingButton = "HIT";
    play(std::make_shared<FinishedBettingAction>());
    EXPECT_FALSE(m.pendingButton);

    // Drops earlier output, so the message checked below must come from this record.
    bed.console->lines.clear();
    play(handAction<ReadyToPlayAction>(1, 0));
    EXPECT_EQ(m.state(), std::optional<std::string>("PLAY")) << "the tutorial flag starts set";
    EXPECT_TRUE(bed.console->mentions("Ready to play.  "));

    auto doubled = chipsAction<DoubleDownAction>(1, 0, 80);
    doubled->newBet = 20;
    // A double down takes one card from the shoe, so the count goes from 100 to 99. The hand is
    // also marked as doubled and gets the record's new bet of 20.
    m.setShoeCardsRemaining(100);
    play(doubled);
    EXPECT_EQ(m.shoeCardsRemaining(), 99);
    EXPECT_EQ(hand(1).bet, 20);
    EXPECT_EQ(hand(1).doubledDown, 1);
}

TEST_F(TableActionCommandsTest, tournament_records_log_and_give_every_seat_the_dealers_too_the_starting_chips) {
    auto started = std::make_shared<TournamentStartedAction>();
    started->startingChips = 1000;
    started->roundsRemaining = 12;
    play(started);
    EXPECT_TRUE(bed.console->mentions("TournamentStartedAction: Starting Chips: 1000, Rounds Remaining: 12"));
    EXPECT_EQ(bank->state(), std::optional<std::string>("TOURNAMENT_IN_PROGRESS"));
    // Seat 0 is the dealer, who gets the starting chips like the two players.
    for (int32_t seat : {0, 1, 2}) EXPECT_EQ(bed.model->getSeat(seat)->chips, 1000) << seat;

    // Pairs the time left with the line to be logged. Part seconds are cut off: 999 ms shows as
    // 0:00 and counts as expired, 5999 ms shows as 0:05 and warns, and 6000 ms shows as 0:06 and
    // is a plain message. A deadline in the past also shows 0:00, never a negative time.
    struct Soon {
        double inMs;
        const char* log;
    };
    for (const Soon& row : {Soon{0, "ERROR TournamentSoonAction: expired deadline0:00"},
                            Soon{-5000, "ERROR TournamentSoonAction: expired deadline0:00"},
                            Soon{999, "ERROR TournamentSoonAction: expired deadline0:00"},
                            Soon{5999, "WARNING TournamentSoonAction: close to expiring 0:05"},
                            Soon{6000, "MESSAGE TournamentSoonAction: Starting Chips: 500, Starts In: 0:06"}}) {
        bed.console->lines.clear();
        auto soon = std::make_shared<TournamentSoonAction>();
        soon->startingChips = 500;
        // The deadline on the server's clock, which runs behind the client's.
        soon->deadline = Date{PlayerModelFixture::CLIENT_NOW - PlayerModelFixture::SERVER_BEHIND + row.inMs};
        play(soon);
        EXPECT_TRUE(bed.console->has(row.log)) << row.inMs;
        // Checked for expired rows as well: the starting chips are applied whatever the deadline
        // says.
        EXPECT_EQ(bed.model->getDealer()->chips, 500);
    }
    // The lines are cleared before each row, so by now the console holds the output of the 6000 ms
    // row alone.
    const bool warned = bed.console->mentions("close to expiring");
    EXPECT_FALSE(warned) << "six seconds are not close";

    bed.console->lines.clear();
    auto out = std::make_shared<TournamentBustOutAction>();
    out->playerId = "7";
    out->seat = 2;
    play(out);
    EXPECT_TRUE(bed.console->mentions("TournamentBustOutAction - Player: 7, Seat: 2"));
}

TEST_F(TableActionCommandsTest, a_record_the_table_cannot_apply_stops_there_and_the_pump_completes_it) {
    // Nobody sits at seat 5. The active seat is written before the seat is looked up, so it stays
    // at 5 after the failure: a failed record is not rolled back. What counts is that the pump
    // completes it, as the stream would otherwise stall.
    auto win = chipsAction<WinAction>(5, 0, 300);
    play(win);
    EXPECT_FALSE(current());
    EXPECT_TRUE(bed.console->mentions("ProcessActionCommand Failed to properly process 'WinAction' "));
    EXPECT_EQ(bed.model->activeSeatNumber, 5) << "the bookkeeping before it stays done";
    EXPECT_FALSE(mentions(bed.take(), "onPlayerWin"));

    // Seat 1 exists but has no hand 3. The command has to stop before it creates a completion,
    // because a signal left waiting would belong to a record already ended.
    auto deal = handAction<DealAction>(1, 3);
    deal->card = "Ah";
    deal->handValues = std::vector<int32_t>{11};
    play(deal);
    EXPECT_FALSE(current()) << "a hand the seat lacks";
    EXPECT_TRUE(completions.empty()) << "nothing was dealt";

    // The totals were never set, so the command fails and the pump logs it by name. An empty list
    // would have completed quietly.
    auto hit = handAction<HitAction>(1, 0);
    play(hit);
    EXPECT_FALSE(current()) << "a hit without its totals";
    EXPECT_TRUE(bed.console->mentions("'HitAction' "));
}

TEST_F(TableActionCommandsTest, a_record_at_or_below_the_last_revision_is_completed_without_its_command) {
    play(chipsAction<PushAction>(2, 0, 100));
    bed.take();
    auto old = chipsAction<PushAction>(2, 0, 999);
    // play() gave the first push revision 1, so this one is equal to the last and not newer. Its
    // chips of 999 would show up in take() if the command ran.
    old->revision = 1;
    bed.actions->queueAction(old, 1);
    pump->dispatch();
    EXPECT_FALSE(current());
    EXPECT_TRUE(bed.take().empty());
}

// Follows a bet through two phases: the chips and the clearing of the table happen at once, while
// the bet itself is written when the discard completes.
TEST_F(TableActionCommandsTest, a_bet_clears_the_table_first_and_places_the_bet_once_the_cards_are_gone) {
    TableModel& m = *bed.model;
    m.activeSeatNumber = 2;
    // Cards on the hand give the clear something to remove, so the empty hand after play() proves
    // it ran before the completion.
    hand(1).cards = {"Ah", "Kd"};
    auto bet = chipsAction<BetAction>(1, 0, 90);
    bet->betAmount = 10;
    play(bet);
    EXPECT_TRUE(current()) << "waits for the discard";
    EXPECT_EQ(m.activeSeatNumber, -4) << "a bet moves no active seat; the clear does";
    EXPECT_EQ(m.activeHandNumber, -1);
    EXPECT_TRUE(hand(1).cards.empty());
    // The balance is already 90 while the bet is still waiting, because the chips belong to the
    // bookkeeping done up front.
    EXPECT_EQ(bed.player->tableBalance(), 90);
    EXPECT_EQ(completions.size(), 1u);
    EXPECT_EQ(completions.front()->name(), "BetActionCommand_onAnimationComplete");
    frame();
    EXPECT_FALSE(current());
    EXPECT_EQ(hand(1).bet, 10);
    // The noted round is the 4 set in the constructor. A bet in round 5 must leave it alone, since
    // a value other than 0 means the first bet was already made.
    EXPECT_EQ(bed.player->firstRoundBet, 4u) << "the local player's first bet notes its round";

    m.round = 5;
    auto next = chipsAction<BetAction>(1, 0, 80);
    next->betAmount = 20;
    play(next);
    frame();
    EXPECT_EQ(bed.player->firstRoundBet, 4u) << "only the first";

    // The seat leaves while the cards go: no first-round note, still done.
    bed.player->firstRoundBet = 0;
    auto gone = chipsAction<BetAction>(1, 0, 80);
    gone->betAmount = 5;
    play(gone);
    // Removes the seat between the start and the completion. The completion has to look the seat
    // up again and accept that it is gone, yet still end the record. The noted round was put back
    // to 0, so a stray write would show.
    m.removeSeat(1);
    frame();
    EXPECT_FALSE(current());
    EXPECT_EQ(bed.player->firstRoundBet, 0u);
}

// Separates what these commands change at once from what they hold back until the screen has shown
// it. Totals belong to the second group, so they never run ahead of the cards on screen.
TEST_F(TableActionCommandsTest, deals_reveals_and_splits_complete_when_the_screen_has_shown_them) {
    TableModel& m = *bed.model;
    m.setShoeCardsRemaining(50);
    auto deal = handAction<DealAction>(1, 0);
    deal->card = "8s";
    deal->handValues = std::vector<int32_t>{8};
    play(deal);
    EXPECT_TRUE(current());
    // The shoe count drops from 50 to 49 as soon as the deal starts, whereas the totals are still
    // empty until the frame.
    EXPECT_EQ(m.shoeCardsRemaining(), 49);
    EXPECT_EQ(m.state(), std::optional<std::string>("DEAL"));
    EXPECT_TRUE(hand(1).handValues.empty()) << "the totals wait for the deal";
    ASSERT_EQ(completions.size(), 1u);
    EXPECT_EQ(completions.front()->name(), "DealActionCommand_onAnimationComplete");
    frame();
    EXPECT_FALSE(current());
    EXPECT_EQ(hand(1).handValues, (std::vector<int32_t>{8}));

    // With the local seat in OUT, a deal must not move the state to DEAL as the first one did,
    // though the card is still dealt.
    m.setState(std::string("OUT"));
    deal = handAction<DealAction>(1, 0);
    deal->card = "8h";
    deal->handValues = std::vector<int32_t>{16};
    play(deal);
    EXPECT_EQ(m.state(), std::optional<std::string>("OUT")) << "a seat sitting out stays out";
    frame();
    EXPECT_EQ(hand(1).cards, (std::vector<std::string>{"8s", "8h"}));

    // Gives the first hand a bet, so the copy made for the new hand can be told from an unset one.
    // The new hand exists right after play(), before the completion fires.
    hand(1).bet = 10;
    auto split = chipsAction<SplitAction>(1, 0, 80);
    split->newHandNumber = 1;
    split->handValues = std::vector<int32_t>{8};
    split->newHandValues = std::vector<int32_t>{8};
    play(split);
    EXPECT_TRUE(current());
    EXPECT_EQ(hand(1, 1).bet, 10) << "the new hand carries the same bet";
    EXPECT_TRUE(mentions(bed.take(), "onShowTurnIndicator 1,0"));
    frame();
    EXPECT_FALSE(current());

    m.getDealer()->getHand(0)->cards = {"5d", "Xx"};
    auto reveal = std::make_shared<RevealCardAction>();
    reveal->seat = 0;
    // Positions count from 0, so 1 is the dealer's second card, Xx. It becomes Kc, and the total
    // of 15 is the five plus ten for the king.
    reveal->cardNumber = 1;
    reveal->card = "Kc";
    reveal->handValues = std::vector<int32_t>{15};
    play(reveal);
    const Lines lines = bed.take();
    // Guards the two indexed reads that follow. Their order is part of the check: the reveal is
    // announced before the card is replaced.
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], "onDealerReveal null") << "the dealer's reveal first";
    EXPECT_EQ(lines[1], "onReplaceCard 0,0,1,Kc,c");
    // Seat 1 is still active from the split, although the reveal names seat 0.
    EXPECT_EQ(m.activeSeatNumber, 1) << "a reveal moves no active seat";
    frame();
    EXPECT_FALSE(current());
    EXPECT_EQ(m.getDealer()->getHand(0)->handValues, (std::vector<int32_t>{15}));
}

TEST_F(TableActionCommandsTest, the_dealers_shuffle_blackjack_and_peek_complete_on_their_signal) {
    bed.model->spec = std::make_shared<TableSpec>();
    play(std::make_shared<ShuffleAction>());
    // Six decks of 52 make 312 cards, and one burnt card leaves 311. The count is set at once,
    // before the shuffle has been shown.
    EXPECT_EQ(bed.model->shoeCardsRemaining(), 311) << "six decks less the burnt card";
    EXPECT_TRUE(current());
    frame();
    EXPECT_FALSE(current());
    play(std::make_shared<DealerBlackjackAction>());
    EXPECT_TRUE(current());
    frame();
    EXPECT_FALSE(current());
    play(std::make_shared<DealerCheckCardAction>());
    EXPECT_TRUE(current());
    ASSERT_EQ(completions.size(), 1u);
    EXPECT_EQ(completions.front()->name(), "DealerCheckCardActionCommand_onAnimationComplete");
    frame();
    EXPECT_FALSE(current());
}

// Two waits overlap here, one of them for a record that is no longer current. A completion may act
// just for its own record; otherwise a stale one would end its successor.
TEST_F(TableActionCommandsTest, a_late_completion_after_a_reset_ends_nothing_and_the_command_dies_with_its_signal) {
    auto deal = handAction<DealAction>(1, 0);
    deal->card = "8s";
    deal->handValues = std::vector<int32_t>{8};
    play(deal);
    ASSERT_EQ(completions.size(), 1u);
    // Watches the signal without keeping it alive, so the check further down can tell whether
    // anything besides the list still holds it.
    std::weak_ptr<CompletionSignal> signal = completions.front();
    // The table is reset; the next record becomes current before the stale completion fires.
    bed.actions->doneCurrentAction();
    auto dealerWait = std::make_shared<DealerBlackjackAction>();
    play(dealerWait);
    ASSERT_EQ(completions.size(), 2u);
    // The front entry is the deal's signal, as the blackjack's was added after it. Firing it must
    // neither end the blackjack record nor write the deal's totals.
    completions.front()->dispatch();
    EXPECT_EQ(bed.actions->currentAction(), dealerWait) << "the stale completion ended nothing";
    EXPECT_TRUE(hand(1).handValues.empty()) << "nor changed the table";
    // The list held the last strong reference. If the signal and its command owned each other, the
    // weak pointer would still lock after this.
    completions.erase(completions.begin());
    EXPECT_FALSE(signal.lock()) << "dropped by the screen, the signal and its command are gone";
    frame();
    EXPECT_FALSE(current());
}

TEST_F(TableActionCommandsTest, a_sit_adds_the_seat_and_only_the_local_players_starts_the_countdown) {
    TableModel& m = *bed.model;
    auto other = std::make_shared<SitAction>();
    other->toSeat = 3;
    other->player = std::make_shared<TablePlayer>();
    other->player->setUserId("8");
    other->houseSuit = "h";
    other->chips = 500;
    other->xp = 250;
    other->betDeadline = Date{PlayerModelFixture::CLIENT_NOW + 20000};
    other->enabledButtons = std::vector<std::string>{"BET"};
    // Compared as a difference, because setting up the table may already have raised the count.
    const int before = bed.fx.friendsStatusUpdates;
    play(other);
    EXPECT_FALSE(current());
    const auto seat = m.getSeat(3);
    ASSERT_TRUE(seat);
    EXPECT_EQ(seat->player->houseSuit(), std::optional<std::string>("h"));
    EXPECT_EQ(seat->chips, 500);
    EXPECT_EQ(seat->xp, 250u);
    EXPECT_EQ(buttons(3), (std::vector<std::string>{"BET"}));
    EXPECT_EQ(bed.fx.friendsStatusUpdates, before + 1);
    EXPECT_EQ(m.activeSeatNumber, -1) << "a sit moves no active seat";
    EXPECT_FALSE(mentions(bed.take(), "onTimeRemainingChange")) << "no countdown for another player";
    EXPECT_FALSE(bed.console->mentions("time remaining"));

    // Frees the local player's old seat, so 42 is not seated twice when the next record puts the
    // same id at seat 4.
    m.removeSeat(1);
    // A value other than 0 makes the reset visible: sitting down anew forgets the round of the
    // first bet.
    bed.player->firstRoundBet = 3;
    auto mine = std::make_shared<SitAction>();
    mine->toSeat = 4;
    mine->player = std::make_shared<TablePlayer>();
    mine->player->setUserId("42");
    mine->betDeadline = Date{PlayerModelFixture::CLIENT_NOW + 20000};
    play(mine);
    EXPECT_EQ(bed.player->seatNumber(), 4);
    EXPECT_EQ(bed.player->tableId(), 55u);
    EXPECT_EQ(bed.player->firstRoundBet, 0u);
    // The countdown is announced on a frame and not within the command, so one has to pass before
    // looking for it.
    bed.frame();
    EXPECT_TRUE(mentions(bed.take(), "onTimeRemainingChange")) << "the local player's countdown to bet";
}

TEST_F(TableActionCommandsTest, your_turn_plays_the_local_hand_or_sends_the_button_pressed_ahead) {
    TableModel& m = *bed.model;
    // No button is pending here, so the turn is played: the state becomes PLAY and both turn lines
    // are announced.
    auto turn = handAction<ItsYourTurnAction>(1, 0);
    turn->enabledButtons = std::vector<std::string>{"HIT", "STAND"};
    play(turn);
    EXPECT_FALSE(current());
    EXPECT_EQ(m.state(), std::optional<std::string>("PLAY"));
    Lines lines = bed.take();
    EXPECT_TRUE(has(lines, "onPlayerTurn 1,0,null"));
    EXPECT_TRUE(has(lines, "onShowTurnIndicator 1,0,null"));

    // An empty request means that nothing may be sent. The pending button is still used up in that
    // case.
    struct Pending {
        const char* button;
        const char* request;
    };
    for (const Pending& row : {Pending{"STAND", "bj/stand"}, Pending{"HIT", "bj/hit"},
                               Pending{"DOUBLE_DOWN", "bj/doubledown"}, Pending{"SPLIT", "bj/split"},
                               Pending{"SURRENDER", "bj/surrender"}, Pending{"TIP_DEALER", ""}}) {
        // The list of sent requests grows over the rows. Ending the previous request first and
        // then noting the size lets the code below cut out this row's requests alone.
        bed.service->abort();
        const std::size_t before = bed.sent().size();
        m.pendingButton = row.button;
        m.setState(std::string("IDLE"));
        auto again = handAction<ItsYourTurnAction>(1, 0);
        again->enabledButtons = std::vector<std::string>{"STAND"};
        again->deadline = Date{PlayerModelFixture::CLIENT_NOW + 9000};
        play(again);
        auto sent = bed.sent();
        sent.erase(sent.begin(), sent.begin() + static_cast<std::ptrdiff_t>(before));
        if (*row.request) {
            ASSERT_EQ(sent.size(), 1u) << row.button;
            // A sent line starts with the request name, followed by a space, so the arguments are
            // left out of the comparison.
            EXPECT_EQ(sent.front().substr(0, sent.front().find(' ')), row.request);
        } else {
            EXPECT_TRUE(sent.empty()) << "any other id sends nothing";
        }
        EXPECT_FALSE(m.pendingButton);
        // The state was set to IDLE before the record and must stay there: the answer is already
        // on its way, so no turn starts. The buttons are updated all the same.
        EXPECT_EQ(m.state(), std::optional<std::string>("IDLE")) << "no turn to play";
        EXPECT_EQ(buttons(1), (std::vector<std::string>{"STAND"}));
        bed.frame();
        EXPECT_FALSE(mentions(bed.take(), "onTimeRemainingChange")) << "no countdown";
    }

    // The dealer is seat 0. No button is pending any more, so the missing turn lines are due to
    // the seat and not to a request sent instead.
    play(handAction<ItsYourTurnAction>(0, 0));
    lines = bed.take();
    EXPECT_FALSE(mentions(lines, "onShowTurnIndicator")) << "none for the dealer";
    EXPECT_FALSE(mentions(lines, "onPlayerTurn"));
}

TEST_F(TableActionCommandsTest, waiting_for_bets_opens_betting_unless_broke_at_a_tournament_or_a_bet_is_pending) {
    TableModel& m = *bed.model;
    // Builds a new record on each call, because play() stamps a revision into it and a record used
    // twice would be changed while the first use may still refer to it.
    auto open = [] {
        auto a = std::make_shared<WaitingForBets>();
        a->enabledButtons = std::vector<std::string>{"BET"};
        a->deadline = Date{PlayerModelFixture::CLIENT_NOW + 15000};
        return a;
    };
    play(open());
    EXPECT_FALSE(current());
    EXPECT_EQ(m.state(), std::optional<std::string>("BET"));
    EXPECT_EQ(buttons(1), (std::vector<std::string>{"BET"}));
    bed.frame();
    EXPECT_TRUE(mentions(bed.take(), "onTimeRemainingChange"));
    bed.response->dispatch(std::string("table/get"), SpecStoreFixture::json(R"({"status": "OK"})"));
    EXPECT_EQ(m.state(), std::optional<std::string>("BET")) << "without a pending bet nothing waits for an answer";

    m.clearEnabledButtons();
    // A pending bet means the player has already chosen: no buttons, no countdown, and the command
    // listens for an answer while its record is completed straight away.
    m.pendingBet = 25;
    play(open());
    EXPECT_FALSE(current()) << "the wait for the bet's answer does not hold the record";
    EXPECT_TRUE(buttons(1).empty());
    bed.frame();
    EXPECT_FALSE(mentions(bed.take(), "onTimeRemainingChange"));
    // A null answer stands for an aborted request. It must keep the pending bet of 25 and the BET
    // state.
    bed.response->dispatch(std::string("bj/bet"), Value::null());
    EXPECT_EQ(m.pendingBet, 25) << "an aborted answer is not OK";
    EXPECT_EQ(m.state(), std::optional<std::string>("BET"));
    play(open());
    // The answer carries another request's name on purpose: while a bet is pending, an OK from any
    // request settles it, sets the bet to 0 and moves the state to IDLE.
    bed.response->dispatch(std::string("table/get"), SpecStoreFixture::json(R"({"status": "OK"})"));
    EXPECT_EQ(m.pendingBet, 0);
    EXPECT_EQ(m.state(), std::optional<std::string>("IDLE"));

    // Sitting out suppresses just the countdown; the buttons are still set, so the player can come
    // back in.
    m.setState(std::string("OUT"));
    play(open());
    bed.frame();
    EXPECT_FALSE(mentions(bed.take(), "onTimeRemainingChange")) << "no countdown while sitting out";
    EXPECT_EQ(buttons(1), (std::vector<std::string>{"BET"}));

    // A tournament table (smallest bet 5): a balance below it gets no buttons and no countdown.
    auto tournament = std::make_shared<TableSpec>();
    tournament->tournament = true;
    m.spec = tournament;
    struct Balance {
        double chips;
        bool opens;
    };
    // The limit is inclusive: 4.5 is below the smallest bet of 5 and opens nothing, while exactly
    // 5 does. The state becomes BET in both cases.
    for (const Balance& row : {Balance{4.5, false}, Balance{5, true}}) {
        m.clearEnabledButtons();
        m.setState(std::string("IDLE"));
        bed.player->setTableBalance(row.chips);
        play(open());
        EXPECT_FALSE(current());
        EXPECT_EQ(m.state(), std::optional<std::string>("BET")) << row.chips;
        EXPECT_EQ(buttons(1).empty(), !row.opens) << row.chips;
        bed.frame();
        EXPECT_EQ(mentions(bed.take(), "onTimeRemainingChange"), row.opens) << row.chips;
    }
    m.spec = std::make_shared<TableSpec>();
    // The same check with a balance of 0 must not apply once the table is no tournament.
    bed.player->setTableBalance(0);
    m.clearEnabledButtons();
    play(open());
    EXPECT_EQ(buttons(1), (std::vector<std::string>{"BET"})) << "a balance of 0 is no tournament's concern";
}

TEST_F(TableActionCommandsTest, end_of_round_settles_the_summaries_waits_for_the_next_round_and_queues_the_popups) {
    TableModel& m = *bed.model;
    auto summary = [](const std::string& id, double chips, double xp, int32_t place) {
        auto s = std::make_shared<SeatSummary>();
        s->player = std::make_shared<PlayerIdentity>();
        s->player->setUserId(id);
        s->chips = chips;
        s->xp = xp;
        s->place = place;
        return s;
    };
    auto end = std::make_shared<EndOfRoundAction>();
    end->seatSummaries = std::vector<std::shared_ptr<SeatSummary>>{summary("42", 1200, 150, 1), summary("7", 800, 90, 2)};
    auto one = std::make_shared<LevelUpPendingAward>();
    auto two = std::make_shared<LevelUpPendingAward>();
    // Two awards are pending, but one level-up is expected: the queue takes no second entry of the
    // same kind while the first is in it.
    bed.player->pendingRewards->push_back(one);
    bed.player->pendingRewards->push_back(two);
    m.pendingButton = "HIT";
    play(end);
    EXPECT_TRUE(current()) << "waits for the next round's answer";
    EXPECT_FALSE(m.pendingButton);
    EXPECT_EQ(bed.player->tableBalance(), 1200);
    EXPECT_EQ(bed.player->xp(), 150);
    EXPECT_EQ(m.getSeat(2)->chips, 800);
    EXPECT_EQ(m.getSeat(2)->xp, 90u);
    EXPECT_TRUE(mentions(bed.take(), "onDisplayResults"));
    ASSERT_EQ(bed.sent().size(), 1u);
    // The request name is 20 characters long, so whatever follows it is not compared.
    EXPECT_EQ(bed.sent().front().substr(0, 20), "bj/readyForNextRound");

    // Neither answer may end the round: the first belongs to another request and the second asks
    // for a retry. The pop-ups have to wait as well.
    bed.response->dispatch(std::string("table/get"), SpecStoreFixture::json(R"({"status": "OK"})"));
    bed.response->dispatch(std::string("bj/readyForNextRound"), SpecStoreFixture::json(R"({"status": "RETRY"})"));
    EXPECT_TRUE(current()) << "another answer, or a retry, keeps it waiting";
    EXPECT_EQ(levelUps, 0);

    bed.response->dispatch(std::string("bj/readyForNextRound"), Value::null());
    EXPECT_FALSE(current()) << "an aborted request counts as a failure, which ends the round too";
    EXPECT_EQ(levelUps, 1) << "the second level-up is not queued while the first is";
    EXPECT_TRUE(queue->isInQueue("PromotionsGameOver"));
    EXPECT_TRUE(promotions->shown.empty()) << "behind the level-up";
    const auto done = levelUpDone.asHost<FunctionValue>();
    ASSERT_TRUE(done);
    // Closes the level-up, which is what lets the game-over promotion behind it be shown.
    done->call({});
    EXPECT_EQ(promotions->shown, (Lines{"game_over bust"}));
}

TEST_F(TableActionCommandsTest, end_of_round_without_a_seat_completes_at_once_and_a_round_behind_resets_next_frame) {
    TableModel& m = *bed.model;
    // Without a local seat there is nobody to ready for the next round, so the command sends no
    // request, queues no pop-up and completes at once.
    m.removeSeat(1);
    auto end = std::make_shared<EndOfRoundAction>();
    end->seatSummaries = std::vector<std::shared_ptr<SeatSummary>>{};
    play(end);
    EXPECT_FALSE(current());
    EXPECT_TRUE(bed.sent().empty());
    EXPECT_FALSE(queue->isInQueue("PromotionsGameOver"));

    m.addSeat(seatOf(1, "42"));
    // One round behind is no skip.
    auto behind = std::make_shared<EndOfRoundAction>();
    behind->seatSummaries = std::vector<std::shared_ptr<SeatSummary>>{};
    // Set by hand and well above the revision that play() gave out, so the record is not dropped
    // as old. The following ones go up from here.
    behind->revision = 99;
    behind->round = 8;
    m.round = 9;
    bed.actions->queueAction(behind, 1);
    pump->dispatch();
    bed.response->dispatch(std::string("bj/readyForNextRound"), SpecStoreFixture::json(R"({"status": "OK"})"));
    bed.frame();
    EXPECT_FALSE(current());
    EXPECT_FALSE(bed.console->mentions("Skipping to round"));
    EXPECT_FALSE(mentions(bed.take(), "reset"));
    bed.service->abort();
    bed.take();
    const std::size_t sentBefore = bed.sent().size();
    auto late = std::make_shared<EndOfRoundAction>();
    late->seatSummaries = std::vector<std::shared_ptr<SeatSummary>>{};
    late->revision = 100;
    // Two rounds behind 9 is a skip, where 8 was not. The warning comes at once, but the reset
    // waits for the next frame, so the command can still send its request first.
    late->round = 7;
    m.round = 9;
    bed.actions->queueAction(late, 1);
    pump->dispatch();
    EXPECT_TRUE(bed.console->has("WARNING Skipping to round 9 from 7"));
    EXPECT_FALSE(mentions(bed.take(), "reset")) << "not within the command";
    EXPECT_EQ(bed.sent().size(), sentBefore + 1) << "and the command goes on";
    bed.frame();
    EXPECT_TRUE(mentions(bed.take(), "reset"));

    auto broken = std::make_shared<EndOfRoundAction>();
    broken->revision = 101;
    auto nobody = std::make_shared<SeatSummary>();
    broken->seatSummaries = std::vector<std::shared_ptr<SeatSummary>>{nobody};
    // Ends whatever may still be current, so the broken record can start on the next pulse.
    bed.actions->doneCurrentAction();
    bed.actions->queueAction(broken, 1);
    pump->dispatch();
    EXPECT_FALSE(current()) << "a summary without a player fails and is completed";
    EXPECT_TRUE(bed.console->mentions("Failed to properly process 'EndOfRoundAction'"));
}

TEST_F(TableActionCommandsTest, a_completion_that_never_comes_is_reset_by_the_models_watchdog) {
    auto deal = handAction<DealAction>(1, 0);
    deal->card = "8s";
    deal->handValues = std::vector<int32_t>{8};
    play(deal);
    // Drops the completion unfired, as if the screen had never shown the deal. Nothing but the
    // model's own timer can now free the table.
    completions.clear();
    bed.take();
    // The limit is 8000 ms: nothing happens after 7999, and the one millisecond more sets off the
    // reset.
    bed.wait(7999);
    EXPECT_FALSE(mentions(bed.take(), "reset"));
    bed.wait(1);
    EXPECT_TRUE(mentions(bed.take(), "reset"));
}

TEST_F(TableActionCommandsTest, a_next_round_answer_after_a_reset_still_queues_the_popups_and_completes_nothing) {
    auto end = std::make_shared<EndOfRoundAction>();
    // The summaries are empty, but the local player is seated, so the command still sends its
    // request and waits.
    end->seatSummaries = std::vector<std::shared_ptr<SeatSummary>>{};
    play(end);
    ASSERT_TRUE(current());
    // The table is reset while the request is out, and the stream goes on.
    bed.actions->doneCurrentAction();
    auto next = std::make_shared<DealerBlackjackAction>();
    play(next);
    ASSERT_EQ(bed.actions->currentAction(), next);
    // The answer arrives when another record is current. The pop-ups are queued regardless, but
    // completing is tied to the command's own record, so the blackjack goes on waiting.
    bed.response->dispatch(std::string("bj/readyForNextRound"), Value::null());
    EXPECT_EQ(bed.actions->currentAction(), next) << "the late answer ended nothing";
    EXPECT_EQ(promotions->shown, (Lines{"game_over bust"})) << "the pop-ups are still queued";
    // A second answer must find no listener. If the command kept listening, the promotion would be
    // queued again and the count would be 2.
    bed.response->dispatch(std::string("bj/readyForNextRound"), Value::null());
    EXPECT_EQ(promotions->shown.size(), 1u) << "the command listened once";
}
