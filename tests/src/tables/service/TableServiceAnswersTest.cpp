// The table service's answers: newer snapshots into the model and the action queue, sits and
// polls, retries, failures, leaving, table switches, the response signal and the deferred
// request; and the rebuild of the model from a snapshot.

#include "tables/service/TableService.h"

#include <gtest/gtest.h>

#include "server/dataModel/BankData.h"
#include "server/dataModel/GameReference.h"
#include "support/TableServiceBed.h"
#include "tables/dataModel/TableData.h"
#include "tables/dataModel/spec/TableSpec.h"

using namespace lumi;
using namespace lumi::testing;

namespace {

using Lines = std::vector<std::string>;

// A snapshot of table `id` at `revision` with the player "42" at seat 1, as an answer's "game".
std::string game(int id, int revision, const std::string& extra = "") {
    // The three actions carry revisions 7, 8 and 9 whatever `revision` is, so a model at revision
    // 7 has two newer actions to queue. `extra` is pasted in just before the closing brace, so a
    // non-empty one has to start with its own comma.
    return R"({"_type": "x.TableData", "id": )" + std::to_string(id) + R"(, "revision": )" + std::to_string(revision) +
           R"(, "specId": 4, "round": 3, "state": "BET", "serverTime": 1700000100000, "tournamentRoundsRemaining": 2,
           "dealerCards": ["Xx", "9c"], "activeSeatNumber": 1, "activeHandNumber": 0, "shoeCardsRemaining": 250,
           "seats": [{"_type": "x.SeatData", "seatNumber": 1, "chips": 900,
                      "player": {"_type": "x.TablePlayer", "userId": "42", "firstName": "Newer"},
                      "hands": [{"_type": "x.HandData", "cards": ["8s"], "bet": 10}]}],
           "actions": [{"type": "x.BlackjackActions$ActionData", "revision": 7, "timestamp": 1},
                       {"type": "x.BlackjackActions$ActionData", "revision": 8, "timestamp": 2},
                       {"type": "x.BlackjackActions$ActionData", "revision": 9, "timestamp": 3}])" +
           extra + "}";
}

// `rest` is raw JSON members without a leading comma, since the comma is added here. An empty
// `rest` leaves the status alone, as in {"status": "OK"}, which is how the tests make an answer
// without a snapshot.
std::string answer(const std::string& status, const std::string& rest = "") {
    return R"({"status": ")" + status + "\"" + (rest.empty() ? "" : ", " + rest) + "}";
}

// Each test gets its own bed, scripts an answer, makes a request and runs frames by hand. It then
// compares the model, the callback events in `bed.net.events` and the signals that `bed.take()`
// hands over.
class TableServiceAnswersTest : public ::testing::Test {
protected:
    // The classes are registered before the specs are loaded, because the records name their class
    // in "_type". Spec 4 is the one that `game()` refers to; spec 5 is the tournament table that
    // the failure test needs.
    TableServiceAnswersTest() {
        registerTablesClasses(bed.fx.specStore.registry);
        bed.fx.specs.initialize(SpecStoreFixture::json(R"([
            {"_type": "x.LevelSpec", "id": 1, "xpToNextLevel": [0, 100, 200, 400]},
            {"_type": "x.TableSpec", "id": 4, "theme": "Classic"},
            {"_type": "x.TableSpec", "id": 5, "theme": "Tournament", "tournament": true, "currency": "TOURNAMENT_CHIPS"}
        ])"));
    }
    TableService& service() { return *bed.service; }
    // At table 55, revision 7, the player "42" at seat 1.
    void seated() {
        // The id has to match the one given to `game(55, ...)`, or the answer counts as coming
        // from another table. Revision 7 is the mark that snapshot and action revisions are
        // measured against.
        bed.model->id = 55;
        bed.model->revision = 7;
        auto seat = std::make_shared<SeatData>();
        seat->seatNumber = 1;
        seat->player = std::make_shared<TablePlayer>();
        seat->player->setUserId("42");
        seat->player->firstName = "Older";
        bed.model->addSeat(seat);
        // The player keeps a seat number of its own beside the model's seat, so both are set.
        bed.player->setSeatNumber(1);
        // Drops the signals that the setup itself raised, so that later exact comparisons see only
        // what the test caused.
        bed.take();
    }
    // Sends by `send` with the answer scripted, runs the answer's frame and the callbacks'.
    void answered(const std::string& body, const std::function<void()>& send) {
        // The answer has to be scripted before the send. One script serves one request, so a
        // deferred request that goes out after the answer stays in flight and can be inspected.
        bed.net.answerJson(body);
        send();
        bed.netFrame();
        bed.netFrame();
    }
    ServiceCallback success() { return bed.net.success("s"); }
    // Records the first argument as text, so a test can tell which word the failure was called
    // with, as in "failure FAIL". With no argument the entry is "failure " with nothing after it.
    ServiceCallback failure() {
        return [this](const std::vector<Value>& args) {
            bed.net.events.push_back("failure " + (args.empty() ? std::string() : Coercion::toText(args[0])));
        };
    }

    TableServiceBed bed;
};

}  // namespace

TEST_F(TableServiceAnswersTest, a_newer_snapshot_moves_the_model_on_queues_the_newer_actions_and_sends_the_deferred_request) {
    seated();
    // Read before the hit, because the queued actions are expected to carry this number. The
    // counter ends one higher, although two requests have gone out by then.
    const int32_t number = TableService::requestNumber();
    bed.net.answerJson(answer("OK", R"("playerBank": {"_type": "x.BankData", "chips": 321}, "game": )" + game(55, 9)));
    service().hit(success(), failure());
    // The hit is still in flight, so this request is deferred instead of sent.
    service().readyForNextRound();
    // The first frame handles the answer, the second runs the success callback that the handling
    // put off.
    bed.netFrame();
    bed.netFrame();

    EXPECT_EQ(bed.model->id, 55);
    EXPECT_EQ(bed.model->revision, 9);
    EXPECT_EQ(bed.model->round, 3);
    EXPECT_EQ(bed.model->tournamentRoundsRemaining, 2);
    ASSERT_TRUE(bed.player->chipBank());
    EXPECT_EQ(bed.fx.processManager->serverTime()->ms, 1700000100000.0);
    ASSERT_TRUE(service().getLastTableData());
    EXPECT_EQ(service().getLastTableData()->revision, 9);
    EXPECT_EQ(bed.model->getSeat(1)->player->firstName, "Newer") << "the player's seat takes the record's player";
    EXPECT_EQ(bed.net.events, Lines{"success s"});
    // An action's success gets one empty object, unlike a sit, whose success gets the snapshot.
    ASSERT_EQ(bed.net.successArgs.size(), 1u);
    ASSERT_TRUE(bed.net.successArgs[0].at(0).asObject());
    EXPECT_TRUE(bed.net.successArgs[0].at(0).asObject()->empty());
    ASSERT_EQ(bed.actions->actionQueue().length(), 2u) << "only the actions above revision 7";
    const auto first = bed.actions->getNextAction();
    EXPECT_EQ(first->revision, 8);
    // The action takes the number of the request whose answer brought it, not the number that is
    // current afterwards.
    EXPECT_EQ(first->requestNumber, number);
    EXPECT_EQ(TableService::requestNumber(), number + 1);
    EXPECT_EQ(bed.take(), Lines{"response bj/hit,[object Object]"});
    EXPECT_EQ(bed.sent().back(), "bj/readyForNextRound rev=9&tableId=55&responseEncoding=application/x-amf")
        << "the deferred request goes after the answer, with the new revision";
    ASSERT_TRUE(bed.player->inGame);
    EXPECT_EQ(bed.player->inGame->gameSpecClass, std::optional<std::string>(GameReference::TABLE_SPEC));
    EXPECT_EQ(bed.player->inGame->gameId, 55u);
    EXPECT_EQ(bed.player->inGame->gameSpecId, 4u);
    // Compares the pointers: both members share one reference object.
    EXPECT_EQ(bed.player->lastGame, bed.player->inGame);
    EXPECT_TRUE(bed.player->lastSpecPlays.count("4"));
}

TEST_F(TableServiceAnswersTest, a_snapshot_no_newer_than_the_model_changes_nothing_but_is_still_announced) {
    seated();
    // The snapshot's revision 7 equals the model's 7, so this pins the boundary: only a strictly
    // higher revision counts as newer.
    bed.net.answerJson(answer("OK", "\"game\": " + game(55, 7)));
    service().hit(success(), failure());
    service().readyForNextRound();
    bed.netFrame();
    bed.netFrame();
    EXPECT_TRUE(bed.net.events.empty()) << "no success";
    EXPECT_EQ(bed.model->getSeat(1)->player->firstName, "Older");
    EXPECT_FALSE(bed.actions->hasNextAction());
    EXPECT_EQ(bed.take(), Lines{"response bj/hit,[object Object]"});
    EXPECT_EQ(service().currentRequest(), "bj/readyForNextRound");
}

TEST_F(TableServiceAnswersTest, a_sit_rebuilds_the_model_and_hands_the_snapshot_to_its_success) {
    // There is no `seated()` here, so the model starts without the table and everything checked
    // below comes from the snapshot.
    answered(answer("OK", "\"game\": " + game(55, 9)), [&] { service().sitAtTheme("Classic", success(), failure()); });
    ASSERT_EQ(bed.net.events, Lines{"success s"});
    const auto result = bed.net.successArgs[0].at(0).asObject();
    ASSERT_TRUE(result);
    EXPECT_EQ(Coercion::toText(result->get("specId")), "4") << "what the play step reads";
    ASSERT_TRUE(bed.model->tableSpec());
    EXPECT_EQ(bed.model->tableSpec()->theme(), "Classic");
    EXPECT_EQ(bed.model->getDealer()->getHand(0)->cards, (std::vector<std::string>{"Xx", "9c"}));
    EXPECT_EQ(bed.model->getSeatForPlayerId("42"), 1);
    EXPECT_EQ(bed.player->seatNumber(), 1);
    // The balance is the 900 chips of the seat record at seat 1, found through the user id "42".
    EXPECT_EQ(bed.player->tableBalance(), 900);
    EXPECT_EQ(bed.model->state(), std::optional<std::string>("BET"));
    EXPECT_EQ(bed.model->shoeCardsRemaining(), 250);
    EXPECT_EQ(bed.actions->baseActionCommandId, "DefaultTableAction");
}

TEST_F(TableServiceAnswersTest, a_poll_that_no_longer_seats_the_player_leaves) {
    seated();
    // Gives seat 1 to another player by swapping the quoted id, four characters for four, so the
    // snapshot stays valid and differs in nothing else.
    std::string other = game(55, 9);
    other.replace(other.find("\"42\""), 4, "\"43\"");
    answered(answer("OK", "\"game\": " + other), [&] { service().getTable(); });
    // The leave is signalled before the response, so listeners to the response already find the
    // player leaving.
    EXPECT_EQ(bed.take(), (Lines{"LeaveSignal", "response table/get,[object Object]"}));
}

TEST_F(TableServiceAnswersTest, a_retry_takes_the_revision_and_sends_the_same_request_again_at_once) {
    seated();
    bed.net.answerJson(answer("RETRY", "\"game\": " + game(55, 9)));
    service().sitAtTheme("Classic", success(), failure());
    // A single frame is enough: the request goes out again while its answer is handled, without
    // waiting for the callbacks' frame.
    bed.netFrame();
    EXPECT_FALSE(bed.actions->hasNextAction()) << "a sit queues no actions";
    EXPECT_EQ(bed.model->revision, 9);
    EXPECT_EQ(bed.model->round, 3);
    EXPECT_EQ(bed.sent().size(), 2u);
    // A sit by theme normally carries only the theme. The repeat gains the snapshot's revision, so
    // 9 appears here and not the 7 that the model had at first.
    EXPECT_EQ(bed.sent().back(), "bj/sit theme=Classic&rev=9");
    EXPECT_TRUE(service().isProcessing());
    EXPECT_TRUE(bed.take().empty()) << "no response signal";

    // Frees the service from the re-sent sit, which would otherwise have the hit refused. The
    // signal that the abort raises is then thrown away.
    service().abort();
    bed.take();
    // Puts the model back below the snapshot. At revision 9 the snapshot would not be newer and
    // its actions 8 and 9 would not be queued.
    bed.model->revision = 7;
    bed.net.answerJson(answer("RETRY", "\"game\": " + game(55, 9)));
    service().hit();
    bed.netFrame();
    EXPECT_EQ(bed.actions->actionQueue().length(), 2u) << "an action's retry queues the newer actions";
    EXPECT_TRUE(service().actionTimerRunning()) << "restarted for the re-sent action";
}

TEST_F(TableServiceAnswersTest, unchanged_only_announces_and_lets_the_deferred_request_follow) {
    seated();
    bed.net.answerJson(answer("UNCHANGED"));
    service().stand(success(), failure());
    service().readyForNextRound();
    // "UNCHANGED" has no snapshot to apply, so neither callback runs, yet the answer counts as
    // handled and frees the way for the deferred request.
    bed.netFrame();
    bed.netFrame();
    EXPECT_TRUE(bed.net.events.empty());
    EXPECT_EQ(bed.take(), Lines{"response bj/stand,[object Object]"});
    EXPECT_EQ(service().currentRequest(), "bj/readyForNextRound");
}

TEST_F(TableServiceAnswersTest, a_failure_sends_the_player_back_unless_a_sit_finds_the_player_seated) {
    seated();
    // A pending seat other than -1, so that the reset by the failed sit can be seen.
    bed.player->setPendingSeatNumber(3);
    // The player already holds seat 1, so the failed sit is not treated as a failure: its callback
    // stays silent and no leave is signalled.
    answered(answer("FAIL", R"("message": "busy")"), [&] { service().sitAtTheme("Classic", success(), failure()); });
    EXPECT_EQ(bed.player->pendingSeatNumber(), -1);
    EXPECT_TRUE(bed.net.events.empty());
    EXPECT_EQ(bed.take(), Lines{"response bj/sit,[object Object]"});

    answered(answer("FAIL", R"("message": "no")"), [&] { service().hit(success(), failure()); });
    EXPECT_TRUE(bed.net.log->has("ERROR TableService::processFailStatus(): no"));
    EXPECT_EQ(bed.net.events, Lines{"failure FAIL"});
    EXPECT_EQ(bed.take(), Lines{"response bj/hit,[object Object]"}) << "still seated: no leave";

    // With the seat gone, the same failed hit now ends in a leave. Removing the seat may signal
    // too, hence the `take()` after it.
    bed.model->removeSeat(1);
    bed.take();
    bed.net.events.clear();
    answered(answer("FAIL", R"("message": "no")"), [&] { service().hit(success(), failure()); });
    EXPECT_EQ(bed.take(), (Lines{"LeaveSignal", "response bj/hit,[object Object]"}));

    // The reference names spec 5, the tournament table from the constructor. The player holds no
    // seat by now, so even a failed sit sends the player away.
    bed.player->inGame = std::make_shared<GameReference>(GameReference::TABLE_SPEC, 55, 5);
    bed.net.events.clear();
    answered(answer("FAIL", R"("message": "no")"), [&] { service().sitAtTournament(); });
    EXPECT_EQ(bed.take(), (Lines{"LeaveSignal", "response bj/sitAtTournament,[object Object]"}));
    EXPECT_TRUE(bed.net.events.empty()) << "at a tournament table it only leaves";
}

TEST_F(TableServiceAnswersTest, an_unknown_status_or_a_missing_snapshot_is_reported_and_not_announced) {
    seated();
    // Only the hit has a scripted answer. The request behind it is deferred, which shows whether
    // an unreadable status still lets the queue move on.
    bed.net.answerJson(answer("X"));
    service().hit();
    service().readyForNextRound();
    bed.netFrame();
    EXPECT_TRUE(bed.net.log->has("ERROR TableService::HandleLoadComplete - currentRequest \"bj/hit\", 0, Unknown message status: X"));
    ASSERT_EQ(bed.net.errors->reports.size(), 1u);
    EXPECT_EQ(bed.net.errors->reports[0].name, "Error in TableService::HandleLoadComplete");
    EXPECT_EQ(Coercion::toText(bed.net.errors->reports[0].details.asObject()->get("request")), "bj/hit");
    EXPECT_TRUE(bed.take().empty());
    EXPECT_FALSE(service().isProcessing()) << "cleared, and the deferred request not sent";
    EXPECT_EQ(service().deferredCount(), 1u);

    // Both "OK" and "RETRY" need a "game" record. Without one the answer is logged with the
    // request's path and ends there, with no response signal.
    answered(answer("OK"), [&] { service().stand(); });
    EXPECT_TRUE(bed.net.log->has("ERROR tableData is null on an OK status. Processing bj/stand"));
    answered(answer("RETRY"), [&] { service().stand(); });
    EXPECT_TRUE(bed.net.log->has("ERROR tableData is null on a RETRY. Processing bj/stand"));
    EXPECT_TRUE(bed.take().empty());
}

TEST_F(TableServiceAnswersTest, a_leave_sets_the_currencies_and_always_succeeds_whichever_table_it_names) {
    seated();
    bed.player->inGame = std::make_shared<GameReference>(GameReference::TABLE_SPEC, 55, 4);
    bed.player->lastGame = bed.player->inGame;
    // The status is "FAIL" on purpose: a leave applies its currencies and calls success whatever
    // the status says.
    answered(answer("FAIL", R"("currencies": {"CHIPS": 1500})"), [&] { service().leaveTable(success(), failure()); });
    EXPECT_TRUE(bed.net.log->has("DEBUG REQUEST_LEAVE Response"));
    EXPECT_EQ(bed.player->chips(), 1500);
    EXPECT_EQ(bed.net.events, Lines{"success s"});
    // A leave's success is called with no arguments at all, not with the empty object that an
    // action's success gets.
    EXPECT_TRUE(bed.net.successArgs[0].empty());
    EXPECT_FALSE(bed.player->inGame);
    EXPECT_TRUE(bed.player->lastGame) << "kept";
    EXPECT_TRUE(bed.take().empty()) << "no response signal";

    bed.net.events.clear();
    // The id 77 differs from the model's 55. For other requests that means a table switch, but a
    // leave is exempt from the check.
    answered(answer("OK", "\"game\": " + game(77, 9)), [&] { service().leaveTable(success(), failure()); });
    EXPECT_EQ(bed.net.events, Lines{"success s"}) << "another table's id is not a switch";
    EXPECT_FALSE(service().switchingTables());
}

TEST_F(TableServiceAnswersTest, an_answer_from_another_table_stops_the_table_and_changes_nothing_else) {
    seated();
    // The same answer as in the leave test, now to a hit: the differing id halts the table before
    // the snapshot is applied, so revision 9 never reaches the model.
    answered(answer("OK", "\"game\": " + game(77, 9)), [&] { service().hit(success(), failure()); });
    EXPECT_TRUE(bed.net.log->has("DEBUG TableService::HandleLoadComplete - Model.id:55 TableData.id:77"));
    EXPECT_TRUE(service().switchingTables());
    EXPECT_EQ(bed.take(), (Lines{"cancelPoll", "StopProcessingActions"}));
    // The stop is noted in this list as well as among the signals. A success would have added a
    // second entry.
    EXPECT_EQ(bed.net.events, Lines{"StopProcessingActions"}) << "no success";
    EXPECT_EQ(bed.model->revision, 7);
    EXPECT_EQ(bed.model->id, 55);
}

TEST_F(TableServiceAnswersTest, an_abort_is_announced_with_its_path_outside_answer_handling) {
    // Nothing is in flight, so the path is empty, but the abort is still announced. The null in
    // place of the answer object tells listeners that no answer came.
    service().abort();
    EXPECT_EQ(bed.take(), Lines{"response ,null"});
    seated();
    service().getTable();
    service().cancelPoll();
    EXPECT_EQ(bed.take(), Lines{"response table/get,null"});
    service().hit();
    service().cancelPoll();
    EXPECT_EQ(service().currentRequest(), "bj/hit") << "only a poll is cancelled";
}

TEST_F(TableServiceAnswersTest, the_rebuilt_state_follows_the_players_seat_and_the_snapshot) {
    // `bet` is JSON text pasted in without quotes, so "null" means a hand without a bet and "10" a
    // hand with one.
    struct Row {
        std::string state;
        int32_t activeSeat;
        std::string bet;
        std::string expected;
    };
    // The player sits at seat 1, so active seat 1 is the player's own turn. "PLAY" with active
    // seat 2 and no bet becomes "OUT", and "DEAL" stays only when the hand has a bet. "BET" and
    // "WAIT_TOURNAMENT_START" pass through even without a bet.
    for (const Row& row : std::vector<Row>{{"BET", 2, "null", "BET"},
                                           {"WAIT_TOURNAMENT_START", 2, "null", "WAIT_TOURNAMENT_START"},
                                           {"PLAY", 1, "null", "PLAY"},
                                           {"PLAY", 2, "null", "OUT"},
                                           {"DEAL", 2, "10", "DEAL"},
                                           {"DEAL", 2, "null", "OUT"}}) {
        // Clears the previous row's seats and state, so that each expectation rests on its own
        // snapshot.
        bed.model->resetGame();
        auto snapshot = bed.net.registry->mapper().fromObjectAs<TableData>(SpecStoreFixture::json(
            R"({"_type": "x.TableData", "id": 55, "specId": 4, "state": ")" + row.state + R"(", "activeSeatNumber": )" +
            std::to_string(row.activeSeat) +
            R"(, "seats": [{"_type": "x.SeatData", "seatNumber": 1, "chips": 50, "player": {"_type": "x.TablePlayer", "userId": "42"},
                "hands": [{"_type": "x.HandData", "bet": )" +
            row.bet + "}]}]}"));
        service().updateModel(snapshot);
        EXPECT_EQ(bed.model->state(), std::optional<std::string>(row.expected)) << row.state << " " << row.activeSeat;
    }
    bed.model->setState(std::string("IDLE"));
    // This snapshot has no seats, and spec 99 is not among the loaded ones, so it tests the
    // missing seat and the missing spec together.
    auto empty = std::make_shared<TableData>();
    empty->specId = 99;
    service().updateModel(empty);
    // The second pass meets the same unknown spec, so one report in total shows that the repeat is
    // suppressed. It also shows that the six rows above reported nothing.
    service().updateModel(empty);
    EXPECT_EQ(bed.model->state(), std::optional<std::string>("IDLE")) << "without the player's seat";
    EXPECT_EQ(bed.net.errors->reports.size(), 1u) << "an unknown spec is reported once";
    EXPECT_EQ(bed.model->rules().maxBet, 500) << "and the table plays on the default rules";
}
