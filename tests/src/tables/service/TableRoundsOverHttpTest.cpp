// Whole blackjack rounds against the local game server on loopback: the table service sends
// the player's moves, each answer's game actions are replayed one per frame through the pump
// on their commands, with a stand-in for the table screen that fires every completion on the
// next frame. After each round the table model agrees with the server's snapshot.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/http/CurlHttpTransport.h"
#include "src/server/support/OverHttp.h"
#include "src/tables/support/TableActionWiring.h"
#include "support/LoopbackGameServer.h"
#include "support/TableServiceBed.h"
#include "tables/command/ResetTableCommand.h"
#include "tables/dataModel/TableData.h"
#include "tools/devserver/CardTables.h"
#include "tools/devserver/JsonFile.h"

namespace lumi::testing {
namespace {

using Lines = std::vector<std::string>;

class TableRoundsOverHttpTest : public ::testing::Test {
protected:
    TableRoundsOverHttpTest() : bed(std::make_unique<CurlHttpTransport>()) {
        bed.net.login->serverUrl = local.url();
        Value classic;
        if (auto problem = devserver::readJson(std::filesystem::path(LUMI_DEVSERVER_CONTENT) / "Data/TableSpec1.json", classic)) {
            ADD_FAILURE() << *problem;
        }
        registerTablesClasses(bed.fx.specStore.registry);
        auto list = Array::make();
        list->push(classic);
        bed.fx.specs.initialize(Value(list));
    }
    // Frames of the network and of the table until the condition holds (10 s at most).
    template <typename Condition>
    bool framesUntil(Condition done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            bed.netFrame();
            wiring.frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // Sends a move, keeps its answer's snapshot and plays the answer's actions to the end (an
    // end of round's own request and answer included).
    void play(const std::function<void()>& send) {
        const int before = responses;
        send();
        ASSERT_TRUE(framesUntil([&] { return responses > before; })) << "no answer";
        moved = bed.service->getLastTableData();
        ASSERT_TRUE(framesUntil([&] { return wiring.idle() && !bed.service->isProcessing(); }))
            << "the answer's actions did not all run";
    }
    // Signs a guest in, sits at "Classic" and resets the table from the sit's snapshot, as the
    // screen does; from then on the keys of the actions run are kept in `ran`.
    void sit(const std::string& device) {
        const std::string userId = signInGuest(bed.net, device);
        ASSERT_FALSE(userId.empty());
        bed.player->identity()->setUserId(userId);
        bed.player->setPlayerId(userId);
        bool seated = false;
        bed.service->sitAtTheme("Classic", [&](const std::vector<Value>&) { seated = true; }, {});
        ASSERT_TRUE(framesUntil([&] { return seated; }));
        ASSERT_EQ(bed.model->getSeatForPlayerId(userId), 1);
        bed.fx.in->mapInstance(bed.model);
        wiring.map.mapSignal<ResetTableCommand>(*bed.reset);
        bed.reset->dispatch();
        EXPECT_FALSE(bed.actions->hasNextAction()) << "the sit's own actions are not replayed";
        listenToActions();
    }
    // A reset drops the action model's listeners: listen again after one.
    void listenToActions() {
        bed.actions->onSetCurrentActionSignal().add([this](const ValueList&) {
            if (const auto& action = bed.actions->currentAction()) ran.push_back(action->action());
        });
    }
    // Bets and stands until the round is over and its pop-ups came.
    void standingRound() {
        play([&] { bed.service->bet(10); });
        if (bed.service->getLastTableData()->state == std::optional<std::string>("PLAY")) {
            play([&] { bed.service->stand(); });
        }
    }
    void expectModelIsTheSnapshot(const TableData& snapshot) {
        TableModel& m = *bed.model;
        const auto seat = snapshot.getSeatFromPlayerId(*bed.player->playerId());
        ASSERT_TRUE(seat && seat->hands && !seat->hands->empty() && seat->hands->front());
        const auto mine = m.getSeat(1);
        ASSERT_TRUE(mine);
        const auto& theirs = *seat->hands->front();
        const auto& hand = *mine->getHand(0);
        EXPECT_EQ(hand.cards, theirs.cards);
        EXPECT_EQ(hand.handValues, theirs.handValues);
        EXPECT_EQ(hand.bet, theirs.bet);
        EXPECT_EQ(mine->chips, seat->chips);
        EXPECT_EQ(bed.player->tableBalance(), seat->chips);
        EXPECT_EQ(bed.player->xp(), seat->xp);
        EXPECT_EQ(m.getDealer()->getHand(0)->cards, snapshot.dealerCards);
    }

    LoopbackGameServer local{LUMI_DEVSERVER_CONTENT, LUMI_DEVSERVER_ASSETS};
    TableServiceBed bed;
    TableActionWiring wiring{bed};
    bool current() const { return bed.actions->currentAction() != nullptr; }
    static bool mentions(const Lines& lines, const std::string& part) {
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
    }

    std::shared_ptr<TableData> moved;
    Lines ran;
    int responses = 0;
    Connection counting = bed.response->add([this](const ValueList&) { ++responses; });
};

TEST_F(TableRoundsOverHttpTest, rounds_of_bets_hits_stands_and_double_downs_replay_to_the_servers_table) {
    sit("table-rounds-device");
    EXPECT_EQ(bed.actions->baseActionCommandId, "DefaultTableAction");

    // Round 1 stands at once, round 2 hits while it may, round 3 doubles down.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        play([&] { bed.service->bet(10); });
        while (bed.service->getLastTableData()->state == std::optional<std::string>("PLAY")) {
            EXPECT_EQ(bed.model->state(), std::optional<std::string>("PLAY")) << "the turn reached the local hand";
            const auto& hand = *bed.model->getSeat(1)->getHand(0);
            if (round == 2 && hand.cards.size() == 2) {
                play([&] { bed.service->doubleDown(); });
            } else if (round == 1 && devserver::CardTables::bestValue(hand.cards) < 15) {
                play([&] { bed.service->hit(); });
            } else {
                play([&] { bed.service->stand(); });
            }
        }
        // The end of the round asked for the next one; its answer queued the pop-ups.
        ASSERT_TRUE(framesUntil([&] { return !wiring.promotions->shown.empty() && wiring.idle(); }));
        wiring.promotions->shown.clear();
        wiring.promotions->pendingDone();
        ASSERT_TRUE(moved);
        expectModelIsTheSnapshot(*moved);
        EXPECT_EQ(bed.model->state(), std::optional<std::string>("BET")) << "betting is open again";
    }
    EXPECT_FALSE(bed.console->mentions("Failed to properly process")) << "every action ran";
    const auto count = [&](const std::string& key) { return std::count(ran.begin(), ran.end(), key); };
    EXPECT_EQ(count("BetAction"), 3);
    EXPECT_EQ(count("EndOfRoundAction"), 3);
    EXPECT_EQ(count("WaitingForBets"), 3) << "each next round opens betting";
    EXPECT_GE(count("DealAction"), 12) << "two cards to each of two hands a round";
    EXPECT_EQ(count("RevealCardAction"), 3);
    EXPECT_GE(count("DoubleDownAction") + count("BlackjackAction"), 1) << ::testing::PrintToString(ran);
    EXPECT_FALSE(bed.console->mentions("Action time out"));
}

TEST_F(TableRoundsOverHttpTest, a_next_round_answer_that_never_comes_is_reset_by_the_watchdog_and_the_table_recovers) {
    sit("table-watchdog-device");
    devserver::Fault held;
    held.path = "bj/readyForNextRound";
    held.hold = true;
    local.faults().add(held);
    bed.service->bet(10);
    bool stood = false;
    // Stands on the turn; the round's end then waits on its held answer.
    ASSERT_TRUE(framesUntil([&] {
        if (!stood && bed.model->state() == std::optional<std::string>("PLAY") && !bed.service->isProcessing()) {
            bed.service->stand();
            stood = true;
        }
        return local.server().heldAnswers("bj/readyForNextRound") >= 1 && wiring.completions.empty();
    }));
    ASSERT_EQ(bed.actions->currentAction() ? bed.actions->currentAction()->action() : "", "EndOfRoundAction");
    bed.take();
    for (int second = 0; second < 29; ++second) bed.wait(1000);
    EXPECT_FALSE(bed.console->mentions("Action time out"));
    EXPECT_FALSE(mentions(bed.take(), "reset"));
    bed.wait(1000);
    EXPECT_TRUE(bed.console->mentions("Action time out: EndOfRoundAction"));
    EXPECT_TRUE(bed.console->has("DEBUG Resetting table.")) << "rebuilt from the last snapshot";
    EXPECT_FALSE(current());
    listenToActions();

    local.faults().clear();
    local.server().releaseHeld("bj/readyForNextRound");
    ASSERT_TRUE(framesUntil([&] { return !bed.service->isProcessing() && wiring.idle(); }));
    ASSERT_TRUE(framesUntil([&] { return bed.model->state() == std::optional<std::string>("BET"); })) << "betting again";
    ran.clear();
    standingRound();
    ASSERT_TRUE(framesUntil([&] { return wiring.idle() && !bed.service->isProcessing(); }));
    EXPECT_EQ(std::count(ran.begin(), ran.end(), "EndOfRoundAction"), 1) << "a whole round after the reset";
    ASSERT_TRUE(moved);
    expectModelIsTheSnapshot(*moved);
}

}  // namespace
}  // namespace lumi::testing
