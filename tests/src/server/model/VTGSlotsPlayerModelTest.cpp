/*
 * Covers what VTGSlotsPlayerModel adds to the player model: chip and tournament balances, the
 * guard on xp while seated, seats and tables, and the prize timers. Balances can arrive by setter,
 * by currency calls or by a mapped player object, and the tests check that these routes agree on
 * the held value and on what is announced. The timers are measured against the fixture's fixed
 * client time, which makes exact millisecond results possible. Several tests compare leaving a
 * table or clearing the model with the state that should survive it.
 */
#include "server/model/VTGSlotsPlayerModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "server/model/BetablePlayerModel.h"
#include "src/server/support/PlayerModelFixture.h"

using namespace lumi;
using namespace lumi::testing;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

class VTGSlotsPlayerModelTest : public ::testing::Test {
protected:
    // The body runs once all members are built, so the model exists by then. No test has attached
    // a listener yet, so this starting balance leaves no line in the log.
    VTGSlotsPlayerModelTest() { model->setChips(1000); }

    std::vector<std::string> chipsLog() { return log.lines; }

    PlayerModelFixture fixture;
    std::shared_ptr<VTGSlotsPlayerModel> model = fixture.make<VTGSlotsPlayerModel>();
    SignalLog log;
};

}  // namespace

// Reading and writing are not symmetric. A write goes to the balance named by tableCurrency, while
// a read returns chips even when the table plays for tournament chips: after 4900 is written,
// tableBalance still gives 1000.
TEST_F(VTGSlotsPlayerModelTest, the_table_balance_reads_chips_and_writes_the_tables_currency) {
    log.listen(model->onChipsChanged(), "chips");
    model->tableBalance();
    model->setTableBalance(1000);
    EXPECT_TRUE(log.lines.empty()) << "the chips held: nothing to announce";
    model->tableCurrency = "TOURNAMENT_CHIPS";
    model->setTableBalance(4900);
    EXPECT_EQ(model->tournamentChips(), 4900);
    EXPECT_EQ(model->chips(), 1000);
    EXPECT_EQ(model->tableBalance(), 1000);
    model->tableCurrency = "CHIPS";
    model->setTableBalance(800);
    EXPECT_EQ(model->chips(), 800);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"chips 800"}));
}

TEST_F(VTGSlotsPlayerModelTest, chips_announce_a_new_value_only) {
    log.listen(model->onChipsChanged(), "chips");
    model->setChips(1000);
    model->setChips(1200);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"chips 1200"}));
    auto fresh = fixture.make<VTGSlotsPlayerModel>();
    // NaN stands for a balance not known yet, which is different from 0. The tournament balances
    // start at 0 instead.
    EXPECT_TRUE(std::isnan(fresh->chips()));
    EXPECT_EQ(fresh->tournamentChips(), 0);
    EXPECT_EQ(fresh->tournamentPayout(), 0);
}

TEST_F(VTGSlotsPlayerModelTest, a_nan_balance_is_refused_and_reported) {
    model->setTournamentChips(300);
    model->setTournamentPayout(40);
    log.listen(model->onChipsChanged(), "chips");
    model->setChips(kNaN);
    model->setTournamentChips(kNaN);
    model->setTournamentPayout(kNaN);
    fixture.apply(*model, R"({"chips": "NaN"})");
    EXPECT_EQ(model->chips(), 1000);
    EXPECT_EQ(model->tournamentChips(), 300);
    EXPECT_EQ(model->tournamentPayout(), 40);
    EXPECT_TRUE(log.lines.empty());
    // Three setters and one mapped object make four reports. All carry the same text, so a refused
    // tournament balance is also reported as chips; the stack trace is what tells them apart.
    ASSERT_EQ(fixture.mapping.errors.reports.size(), 4u);
    for (const auto& report : fixture.mapping.errors.reports) {
        EXPECT_EQ(report.message, "PlayerModel set chips(NaN)");
        EXPECT_FALSE(report.stackTrace.empty());
    }
    model->clearTournamentChips();
    model->clearTournamentPayout();
    EXPECT_EQ(model->tournamentChips(), 0);
    EXPECT_EQ(model->tournamentPayout(), 0);
}

TEST_F(VTGSlotsPlayerModelTest, adding_chips_announces_the_new_total_once_more) {
    struct Row {
        const char* type;
        double amount;
        double result;
        std::vector<std::string> announced;
    };
    // For 500 chips the setter announces 1500 and the addition then announces it again, so both
    // listeners are called twice. For 0 the setter sees no change and only the extra round
    // remains. A NaN amount gives 0 with no signal and, as checked further down, no error report.
    const Row rows[] = {
        {"CHIPS", 500, 1500, {"a 1500", "b 1500", "a 1500", "b 1500"}},
        {"CHIPS", 0, 1000, {"a 1000", "b 1000"}},
        {"CHIPS", kNaN, 0, {}},
        {"TOURNAMENT_CHIPS", 70, 70, {}},
        {"SUPER_WHEEL", 5, 0, {}},
    };
    for (const Row& row : rows) {
        auto m = fixture.make<VTGSlotsPlayerModel>();
        m->setChips(1000);
        SignalLog calls;
        // Two listeners show the order of the repeat: a full round to both, then another, rather
        // than each listener being called twice in a row.
        calls.listen(m->onChipsChanged(), "a").listen(m->onChipsChanged(), "b");
        EXPECT_EQ(m->addCurrency(row.type, row.amount), row.result) << row.type << " " << row.amount;
        EXPECT_EQ(calls.lines, row.announced) << row.type << " " << row.amount;
    }
    auto record = std::make_shared<PlayerCurrency>();
    record->amount = 1000;
    model->currency["CHIPS"] = record;
    model->addCurrency("CHIPS", 25);
    EXPECT_EQ(record->amount, 1025) << "the currency record grows too";
    EXPECT_EQ(model->tournamentChips(), 0);
    EXPECT_TRUE(fixture.mapping.errors.reports.empty());

    // The balance of this new model is still NaN, and adding to it directly would give NaN again.
    // It is taken as 0, so the result is 500.
    auto unknown = fixture.make<VTGSlotsPlayerModel>();
    EXPECT_EQ(unknown->addCurrency("CHIPS", 500), 500) << "a balance not known yet counts from 0";
}

// Unlike addCurrency, this leaves the PlayerCurrency record alone: it keeps 9 while chips become
// 2500. The passed amount is returned even for a type without a balance here, such as SUPER_WHEEL.
TEST_F(VTGSlotsPlayerModelTest, update_currency_sets_the_balances_and_leaves_the_records) {
    auto record = std::make_shared<PlayerCurrency>();
    record->amount = 9;
    model->currency["CHIPS"] = record;
    log.listen(model->onChipsChanged(), "chips");
    EXPECT_EQ(model->updateCurrency("SUPER_WHEEL", 7), 7);
    EXPECT_TRUE(log.lines.empty());
    EXPECT_EQ(model->updateCurrency("CHIPS", 2500), 2500);
    EXPECT_EQ(model->chips(), 2500);
    EXPECT_EQ(record->amount, 9);
    EXPECT_EQ(model->updateCurrency("TOURNAMENT_CHIPS", 60), 60);
    EXPECT_EQ(model->tournamentChips(), 60);
}

// The guard depends on inGame being set and holds for setters and mapped objects alike. A higher
// xp still passes, and once inGame is null a lower value is accepted again.
TEST_F(VTGSlotsPlayerModelTest, while_seated_a_lower_xp_is_ignored) {
    model->setXp(500);
    model->inGame = std::make_shared<GameReference>(GameReference::SLOTS_SPEC, 1, 2);
    model->setXp(400);
    EXPECT_EQ(model->xp(), 500);
    fixture.apply(*model, R"({"xp": 300})");
    EXPECT_EQ(model->xp(), 500);
    model->setXp(650);
    EXPECT_EQ(model->xp(), 650);
    model->inGame = nullptr;
    model->setXp(400);
    EXPECT_EQ(model->xp(), 400);
}

TEST_F(VTGSlotsPlayerModelTest, seats_and_tables) {
    EXPECT_FALSE(model->isSeatChangePending());
    model->setPendingSeatNumber(3);
    EXPECT_TRUE(model->isSeatChangePending());
    // A new model already holds seat 0, so this call is no change. A pending seat is settled only
    // by arriving at that very seat: seat 2 leaves the pending 3 in place, and seat 3 resets it to
    // -1.
    model->setSeatNumber(0);
    EXPECT_EQ(model->pendingSeatNumber(), 3) << "the seat held: nothing changes";
    model->setSeatNumber(2);
    EXPECT_EQ(model->pendingSeatNumber(), 3);
    model->setSeatNumber(3);
    EXPECT_EQ(model->pendingSeatNumber(), -1);
    EXPECT_FALSE(model->isSeatChangePending());

    model->firstRoundBet = 4;
    model->atTable(77);
    EXPECT_EQ(model->tableId(), 77u);
    EXPECT_EQ(model->firstRoundBet, 0u);
    // The table id changes through atTable and not through a player object. The highest minimum
    // bet can be mapped but only rises, so the later 50 does not replace 100.
    fixture.apply(*model, R"({"tableId": 5, "highestMinBetPlayed": 100})");
    fixture.apply(*model, R"({"highestMinBetPlayed": 50})");
    EXPECT_EQ(model->tableId(), 77u) << "read-only";
    EXPECT_EQ(model->highestMinBetPlayed(), 100u);
}

TEST_F(VTGSlotsPlayerModelTest, leaving_the_table_keeps_its_currency_and_the_seat) {
    model->atTable(77);
    model->firstRoundBet = 3;
    model->setSeatNumber(2);
    model->setPendingSeatNumber(4);
    model->tableCurrency = "TOURNAMENT_CHIPS";
    model->setTournamentChips(900);
    model->setTournamentPayout(120);
    model->setPlayerId(std::string("me"));
    auto competition = std::make_shared<CompetitionSummary>();
    competition->place = 1;
    auto mine = std::make_shared<CompetitionPlayer>();
    // The entry carries the model's own player id, which is how competitionPlayer is recognised
    // among the players. The assertion below makes the later null check meaningful.
    mine->playerId = "me";
    competition->players = {mine};
    model->setCompetition(competition);
    ASSERT_TRUE(model->competitionPlayer());

    model->leaveTable();
    EXPECT_EQ(model->tableId(), 0u);
    EXPECT_EQ(model->firstRoundBet, 0u);
    EXPECT_EQ(model->pendingSeatNumber(), -1);
    EXPECT_EQ(model->tournamentChips(), 0);
    EXPECT_EQ(model->tournamentPayout(), 0);
    EXPECT_EQ(model->competition(), nullptr);
    EXPECT_EQ(model->competitionPlayer(), nullptr);
    EXPECT_EQ(model->tableCurrency, "TOURNAMENT_CHIPS");
    EXPECT_EQ(model->seatNumber(), 2);
}

TEST_F(VTGSlotsPlayerModelTest, the_daily_wheel_and_hourly_prize_run_on_the_client_clock) {
    const double now = PlayerModelFixture::CLIENT_NOW;
    EXPECT_FALSE(model->dailyPrizeWheelAvailable());
    // With no recorded reward the full wait of 72000000 ms, or 20 hours, remains. The hourly prize
    // likewise starts with its full 60 minutes.
    EXPECT_EQ(model->millisTillNextDailySpin(), 72000000);
    EXPECT_EQ(model->millisRemainingForNextHourlyPrize(), 60 * 60000);

    // A claim 61 minutes ago is one minute overdue, but the result stops at 0. The daily spin
    // below is not limited in this way and goes down to -1000.
    model->lastFreeChipsClaim = Date{now - 61 * 60000};
    EXPECT_EQ(model->millisRemainingForNextHourlyPrize(), 0);
    model->lastFreeChipsClaim = Date{now - 15 * 60000};
    EXPECT_EQ(model->millisRemainingForNextHourlyPrize(), 45 * 60000);

    model->lastPrizeWheelReward = Date{now - 72000000 - 1000};
    EXPECT_EQ(model->millisTillNextDailySpin(), -1000);
    EXPECT_TRUE(model->dailyPrizeWheelAvailable());
    // An elapsed wait is not enough: a spin in progress or the ftue flag each keeps the wheel
    // unavailable. Each flag is reset before the next check so that it is tested alone.
    model->spinningPrizeWheel = true;
    EXPECT_FALSE(model->dailyPrizeWheelAvailable());
    model->spinningPrizeWheel = false;
    model->ftue = true;
    EXPECT_FALSE(model->dailyPrizeWheelAvailable());
    model->ftue = false;
    model->lastPrizeWheelReward = Date{now - 1000};
    EXPECT_FALSE(model->dailyPrizeWheelAvailable());
    EXPECT_EQ(model->millisTillNextDailySpin(), 72000000 - 1000);

    // The wheel is due once nothing is left to wait, 0 ms included.
    const std::pair<double, bool> dueRows[] = {{1, false}, {0, true}, {-1, true}};
    for (const auto& [left, due] : dueRows) {
        // Moves the last reward so that exactly the row's number of milliseconds is left: with
        // left = 1, the reward lies 71999999 ms back.
        model->lastPrizeWheelReward = Date{now - 72000000 + left};
        EXPECT_EQ(model->millisTillNextDailySpin(), left);
        EXPECT_EQ(model->dailyPrizeWheelAvailable(), due) << left << " ms left";
    }
}

TEST_F(VTGSlotsPlayerModelTest, the_timers_take_their_figures_from_the_static_data_of_their_first_use) {
    fixture.specs.initialize(SpecStoreFixture::json(R"([
        {"_type": "x.GameSettings", "id": 1, "prizeWheelResetTime": 3600000},
        {"_type": "x.FreeChipSpec", "id": 1, "chipDripMinutes": 30}
    ])"));
    auto m = fixture.make<VTGSlotsPlayerModel>();
    // These first reads fix both figures for this model, so they have to come before the second
    // initialize. Afterwards 7200000 and 45 minutes are in the store, but the model still answers
    // from 3600000 and 30.
    EXPECT_EQ(m->millisTillNextDailySpin(), 3600000);
    EXPECT_EQ(m->millisRemainingForNextHourlyPrize(), 30 * 60000);

    fixture.specs.initialize(SpecStoreFixture::json(R"([
        {"_type": "x.GameSettings", "id": 1, "prizeWheelResetTime": 7200000},
        {"_type": "x.FreeChipSpec", "id": 1, "chipDripMinutes": 45}
    ])"));
    EXPECT_EQ(m->millisTillNextDailySpin(), 3600000) << "kept for the run";
    EXPECT_EQ(m->millisRemainingForNextHourlyPrize(), 30 * 60000);

    // Static data without the free-chip spec gives no interval: the prize counts as due, and
    // nothing breaks.
    fixture.specs.initialize(SpecStoreFixture::json(R"([{"_type": "x.GameSettings", "id": 1}])"));
    // A new model is needed to see the current data, because the figures are kept by each model
    // and m would go on returning its 30 minutes.
    auto bare = fixture.make<VTGSlotsPlayerModel>();
    EXPECT_EQ(bare->millisRemainingForNextHourlyPrize(), 0);
}

TEST_F(VTGSlotsPlayerModelTest, clear_adds_the_casino_reset_without_announcing) {
    model->atTable(5);
    model->setSeatNumber(2);
    model->setPendingSeatNumber(4);
    model->setXp(300);
    log.listen(model->onChipsChanged(), "chips");
    model->clear();
    // After clear the chips are 0, not the NaN of a new model, and the seat is -1, whereas
    // leaveTable keeps the seat. The drop from 1000 sends no chips signal.
    EXPECT_EQ(model->chips(), 0);
    EXPECT_EQ(model->seatNumber(), -1);
    EXPECT_EQ(model->pendingSeatNumber(), -1);
    EXPECT_EQ(model->tableId(), 0u);
    EXPECT_EQ(model->xp(), 0);
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(VTGSlotsPlayerModelTest, the_casino_fields_are_keys_of_the_player_object) {
    log.listen(model->onChipsChanged(), "chips");
    // The millisTillNextDailySpin key names a value the model works out for itself; its presence
    // must not cause an error report.
    fixture.apply(*model, R"({"chips": 2500, "tableCurrency": "TOURNAMENT_CHIPS", "validLineBets": [1, 5, 10],
        "slotsPlayer": {"freeSpins": {"12": {"spins": 3}}}, "lastFreeChipsClaim": 1690000000000,
        "millisTillNextDailySpin": 5, "showingBlackjackTutorial": false})");
    EXPECT_EQ(log.lines, (std::vector<std::string>{"chips 2500"}));
    EXPECT_EQ(model->tableCurrency, "TOURNAMENT_CHIPS");
    EXPECT_EQ(model->validLineBets, (std::vector<double>{1, 5, 10}));
    ASSERT_TRUE(model->slotsPlayer);
    EXPECT_EQ(model->slotsPlayer->getFreeSpinCount(12), 3);
    EXPECT_EQ(model->lastFreeChipsClaim, Date{1690000000000});
    EXPECT_FALSE(model->showingBlackjackTutorial);
    EXPECT_TRUE(fixture.mapping.errors.reports.empty());

    // The expected class is passed along with the _type here, and the result must still be the
    // concrete BetablePlayerModel with its own field filled.
    const Value betable =
        fixture.mapping.mapper.fromObject(RecordMapping::json(R"({"_type": "x.BetablePlayerModel", "realBalance": 4})"),
                                          &BetablePlayerModel::classInfo());
    ASSERT_TRUE(betable.asHost<BetablePlayerModel>());
    EXPECT_EQ(betable.asHost<BetablePlayerModel>()->realBalance, 4);
}
