/*
 * Drives the bank model through its player list, free spins, reset, machine queries and poll
 * timer, with no server involved. The fixture injects the model's collaborators, then each test
 * syncs data into the bank or moves the frame clock by hand and reads the result back. Poll
 * dispatches are counted by a listener on the named signal, so timing is checked without real
 * waiting. Player lookups depend on the order set by the last sync, and free spins are working
 * copies that stay apart from the player's own records until synced again.
 */
#include "slots/model/SlotsBankModel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/clock/FrameClock.h"
#include "server/model/ActionModel.h"
#include "server/model/VTGSlotsPlayerModel.h"
#include "slots/dataModel/SlotMachinePlayer.h"
#include "slots/dataModel/TournamentResult.h"
#include "slots/dataModel/slots/SlotMachineState.h"
#include "slots/dataModel/spec/SlotMachineSpec.h"
#include "src/server/support/PlayerModelFixture.h"
#include "src/server/support/RecordingConsoleLog.h"

using namespace lumi;
using namespace lumi::testing;

namespace {

// The place decides a player's position in the list, the seat is what lookups by seat use, and the
// two are independent. Tests that ignore seats leave it at 0.
std::shared_ptr<SlotMachinePlayer> seated(std::string id, int32_t place, int32_t seat = 0) {
    auto player = std::make_shared<SlotMachinePlayer>();
    player->setUserId(id);
    player->playerId = id;
    player->place = place;
    player->seatNumber = seat;
    return player;
}

std::vector<std::string> idsOf(const std::vector<std::shared_ptr<SlotMachinePlayer>>& players) {
    std::vector<std::string> ids;
    for (const auto& p : players) ids.push_back(p->userId());
    return ids;
}

// A bank model injected as the game makes it: console, player model, action model, the main
// scheduler on a frame clock moved by hand, and the poll signal, whose dispatches are counted.
class SlotsBankModelTest : public ::testing::Test {
protected:
    // Everything is mapped before the bank is instantiated, because that call resolves its
    // dependencies. The poll signal is mapped by name, since its type alone would not tell it from
    // another BaseSignal.
    SlotsBankModelTest() {
        fx.in->mapInstance<ConsoleModel>(console);
        player = fx.make<VTGSlotsPlayerModel>();
        fx.in->mapInstance<PlayerModel>(player);
        fx.in->mapInstance(actions);
        fx.in->mapInstance(poll, std::string(SlotsBankModel::POLL_SIGNAL));
        poll->add([this](const ValueList&) { ++ticks; });
        bank = fx.in->instantiate<SlotsBankModel>();
    }

    void frame(double seconds) { fx.frameClock->advanceTime(seconds); }

    // Declared first and so destroyed last: the clock and injector outlive the bank that was made
    // from them.
    PlayerModelFixture fx;
    std::shared_ptr<RecordingConsoleLog> console = std::make_shared<RecordingConsoleLog>();
    std::shared_ptr<VTGSlotsPlayerModel> player;
    std::shared_ptr<ActionModel> actions = std::make_shared<ActionModel>();
    std::shared_ptr<BaseSignal> poll = std::make_shared<BaseSignal>("GetSlotsBankCommandSignal");
    std::shared_ptr<SlotsBankModel> bank;
    int ticks = 0;
};

}  // namespace

TEST_F(SlotsBankModelTest, players_are_ordered_by_place_then_by_numeric_id_and_replaced_at_each_sync) {
    bank->syncPlayers({{"a", seated("42", 3)}});
    // The map's keys mean nothing; "7" comes before "30" on the same place.
    bank->syncPlayers({{"x", seated("30", 1)}, {"y", seated("900", 2)}, {"z", seated("7", 1)}});
    // Compared as text, "30" would come before "7". Player 42 from the first sync is gone, as a
    // sync replaces the list and does not merge.
    EXPECT_EQ(idsOf(bank->players()), (std::vector<std::string>{"7", "30", "900"}));
    bank->syncPlayers({});
    EXPECT_TRUE(bank->players().empty());
}

TEST_F(SlotsBankModelTest, players_are_found_by_seat_and_by_user_id_and_an_absent_one_has_seat_minus_one) {
    // Players 6 and 8 share seat 4 on purpose. Player 6 has the lower place, 2 against 3, so it
    // stands first in the list and wins the lookup.
    bank->syncPlayers({{"a", seated("5", 1, 2)}, {"b", seated("6", 2, 4)}, {"c", seated("8", 3, 4)}});
    EXPECT_EQ(bank->getSeatPlayer(4)->userId(), "6") << "the first of the seat";
    EXPECT_EQ(bank->getSeatPlayer(3), nullptr);
    EXPECT_EQ(bank->getPlayerById("8")->seatNumber, 4);
    EXPECT_EQ(bank->getPlayerById("9"), nullptr);
    EXPECT_EQ(bank->getPlayerSeatNumber("5"), 2);
    EXPECT_EQ(bank->getPlayerSeatNumber("9"), -1);
}

TEST_F(SlotsBankModelTest, a_spin_outcome_pays_the_seated_player_and_is_announced_for_an_empty_seat_too) {
    bank->syncPlayers({{"a", seated("5", 1, 2)}});
    std::vector<std::string> heard;
    auto listening = bank->spinOutcomeSignal()->add([&](const ValueList& v) {
        heard.push_back(Coercion::toText(v.at(0)) + " " + Coercion::toText(v.at(1)) + " " + Coercion::toText(v.at(2)) +
                        " " + Coercion::toText(v.at(3)));
    });
    bank->spinOutcome(2, 1500, 300, "Seven", 1);
    bank->spinOutcome(5, 99, 0, "", 0);
    EXPECT_EQ(bank->getSeatPlayer(2)->chips, 1500);
    // The signal carries seat, payout, symbol and the last number, but not the new balance of
    // 1500. The two spaces in the second entry surround the empty symbol name.
    EXPECT_EQ(heard, (std::vector<std::string>{"2 300 Seven 1", "5 0  0"}));
}

TEST_F(SlotsBankModelTest, free_spins_load_from_the_players_records_once_and_an_unknown_machine_gets_one_empty_record) {
    player->slotsPlayer = std::make_shared<SlotsPlayer>();
    auto held = std::make_shared<FreeSpins>();
    held->spins = 5;
    player->slotsPlayer->freeSpins["12"] = held;
    bank->clearFreeSpins(12);
    EXPECT_FALSE(bank->freeSpinsLoaded()) << "clearing before loading does nothing";

    // The first read loads the records, even for a machine the player has none for. The empty
    // record made for 99 is kept, which is why the next read returns the same pointer.
    const auto fresh = bank->getFreeSpins(99);
    EXPECT_TRUE(bank->freeSpinsLoaded());
    EXPECT_EQ(fresh->spins, 0);
    EXPECT_EQ(bank->getFreeSpins(99), fresh) << "the same record the second time";
    const auto copy = bank->getFreeSpins(12);
    EXPECT_EQ(copy->spins, 5);
    EXPECT_NE(copy, held) << "a working copy";

    // Loaded once: the player's later records are not read again until synced.
    held->spins = 9;
    bank->clearFreeSpins(12);
    EXPECT_EQ(bank->getFreeSpins(12)->spins, 0);
    bank->syncFreeSpinsData();
    EXPECT_EQ(bank->getFreeSpins(12)->spins, 9);
}

TEST_F(SlotsBankModelTest, a_reset_forgets_the_game_and_its_players_and_keeps_the_machine_state_free_spins_and_times) {
    auto spec = std::make_shared<SlotMachineSpec>();
    bank->id = 55;
    bank->spec = spec;
    bank->revision = 9;
    bank->setState("PLAYING");
    // Qualified, because the bank's own initialStop() hides the base field of the same name.
    bank->BaseGameModel::initialStop = std::vector<int32_t>{1, 2, 3};
    bank->syncPlayers({{"a", seated("5", 1)}});
    bank->tournamentResults = std::vector<std::shared_ptr<TournamentResult>>{std::make_shared<TournamentResult>()};
    auto state = std::make_shared<SlotMachineState>();
    bank->machineState = state;
    bank->lastUpdate = 1'700'000'000'000;
    bank->tournamentEndTime = Date{1'700'000'500'000};
    // Reading creates the record, and the pointer is compared after the reset to show that the
    // same record survived and was not made anew.
    const auto spins = bank->getFreeSpins(7);
    EXPECT_EQ(bank->initialStop().asArray()->size(), 3u);

    bank->resetGame();
    EXPECT_EQ(bank->id, 0);
    EXPECT_EQ(bank->spec, nullptr);
    // A reset goes to -1 and not 0, while the id does go to 0.
    EXPECT_EQ(bank->revision, -1);
    EXPECT_EQ(bank->state(), std::nullopt);
    EXPECT_TRUE(bank->initialStop().isNull());
    EXPECT_TRUE(bank->players().empty());
    EXPECT_FALSE(bank->tournamentResults);
    EXPECT_EQ(bank->machineState, state);
    EXPECT_EQ(bank->lastUpdate, 1'700'000'000'000);
    EXPECT_EQ(bank->tournamentEndTime, Date{1'700'000'500'000});
    EXPECT_EQ(bank->getFreeSpins(7), spins);
}

TEST_F(SlotsBankModelTest, without_a_machine_the_currency_is_chips_and_the_spec_id_0) {
    EXPECT_EQ(bank->currency(), "CHIPS");
    EXPECT_EQ(bank->specId(), 0);
    EXPECT_FALSE(bank->isAtSlotMachine());
    EXPECT_FALSE(bank->isInTournament());

    auto spec = std::make_shared<SlotMachineSpec>();
    spec->setId(7);
    spec->tournament = true;
    spec->currency = "TOURNAMENT_CHIPS";
    bank->spec = spec;
    EXPECT_EQ(bank->currency(), "TOURNAMENT_CHIPS");
    EXPECT_EQ(bank->specId(), 7);
    EXPECT_TRUE(bank->isAtSlotMachine());
    EXPECT_TRUE(bank->isInTournament());
    // Changing the shared spec is enough, as the bank reads the flag at each call and keeps no
    // copy of it.
    spec->tournament = false;
    EXPECT_FALSE(bank->isInTournament());
}

TEST_F(SlotsBankModelTest, the_poll_ticks_once_a_second_of_frame_time_and_at_most_once_a_frame) {
    bank->startSlotsBankUpdate();
    EXPECT_TRUE(console->has("DEBUG Start polling slots chipBank."));
    frame(0.99);
    EXPECT_EQ(ticks, 0);
    frame(0.01);
    EXPECT_EQ(ticks, 1);
    // Three seconds in one frame give one tick, not three, so a stalled game does not send a burst
    // of polls.
    frame(3);
    EXPECT_EQ(ticks, 2) << "a long frame ticks once";
    EXPECT_TRUE(poll->supressLog()) << "its dispatches stay out of the log";

    // Starting again restarts the one timer.
    frame(0.6);
    bank->startSlotsBankUpdate();
    // The old timer would now stand at 1.2 s and would have ticked. The restarted one is at 0.6 s
    // and needs the next 0.4 s to reach its full second.
    frame(0.6);
    EXPECT_EQ(ticks, 2);
    frame(0.4);
    EXPECT_EQ(ticks, 3);
}

TEST_F(SlotsBankModelTest, two_starts_and_one_stop_leave_no_poll) {
    bank->startSlotsBankUpdate();
    bank->startSlotsBankUpdate();
    EXPECT_TRUE(bank->isPolling());
    // A second start that added a timer instead of replacing the first would leave one running
    // after this single stop, and the long frame below would count it.
    bank->stopSlotsBankUpdate();
    EXPECT_FALSE(bank->isPolling());
    EXPECT_TRUE(console->has("DEBUG Stop polling slots chipBank."));
    frame(5);
    EXPECT_EQ(ticks, 0);
}

TEST_F(SlotsBankModelTest, with_signals_disabled_the_poll_ticks_without_dispatching) {
    bank->enableSignals = false;
    bank->startSlotsBankUpdate();
    frame(1);
    frame(1);
    EXPECT_EQ(ticks, 0);
    // The timer kept running while signals were off, so one more second is enough for a dispatch
    // without a new start. The flag is looked at on each tick.
    bank->enableSignals = true;
    frame(1);
    EXPECT_EQ(ticks, 1);
}

TEST_F(SlotsBankModelTest, a_model_gone_while_polling_leaves_nothing_on_the_scheduler) {
    bank->startSlotsBankUpdate();
    // The signal and its counter belong to the fixture and outlive the bank, so a timer left
    // behind would show up as a tick in the next frame.
    bank.reset();
    frame(2);
    EXPECT_EQ(ticks, 0);
}
