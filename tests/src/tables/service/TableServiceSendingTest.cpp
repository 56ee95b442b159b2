// The table service's sending: the table rule, its stamp, the requests and their fields, the
// bet checks, queueing behind a request in flight and the action timer.

#include "tables/service/TableService.h"

#include <gtest/gtest.h>

#include "support/TableServiceBed.h"
#include "tables/dataModel/TableData.h"
#include "tables/dataModel/spec/TableSpec.h"

using namespace lumi;
using namespace lumi::testing;

namespace {

using Lines = std::vector<std::string>;

// These tests mostly look at what leaves the service, so the spec is put straight into the model
// and no spec store is loaded. A request without a scripted answer stays in flight until it is
// aborted, replaced or timed out.
class TableServiceSendingTest : public ::testing::Test {
protected:
    TableServiceSendingTest() {
        auto spec = std::make_shared<TableSpec>();
        spec->setId(4);
        // Spec id 4 comes back as "specId=4" when a seat is taken by number.
        bed.model->spec = spec;
        // The 100 chips serve as the table balance that a bet is checked against.
        bed.player->setChips(100);
    }
    TableService& service() { return *bed.service; }
    // Seated at table 55, revision 7, at seat 1 with its active hand 2.
    void seated() {
        // Only the numbers are set and no seat is added: the requests read the active seat and
        // hand from the model, giving "seat=1" and "hand=2".
        bed.model->id = 55;
        bed.model->revision = 7;
        bed.model->activeSeatNumber = 1;
        bed.model->activeHandNumber = 2;
    }

    TableServiceBed bed;
};

}  // namespace

TEST_F(TableServiceSendingTest, a_request_behind_an_action_is_refused_and_one_behind_a_poll_drops_it) {
    seated();
    service().hit();
    // A poll behind an action is dropped with a log line; it has no callback to tell.
    service().getTable();
    EXPECT_TRUE(bed.net.log->has("MESSAGE Suppressing table/get.  Currently processing bj/hit"));
    service().stand(bed.net.success("stand"), bed.net.failure("stand"));
    EXPECT_EQ(bed.net.events, Lines{"failure stand"}) << "at once, not on the next frame";
    EXPECT_EQ(bed.sent().size(), 1u) << "nothing sent, nothing deferred";
    EXPECT_EQ(service().deferredCount(), 0u);

    // Clears the hit, so that the poll is the only request in flight for the second half.
    service().abort();
    service().getTable();
    // Counted beforehand because the abort may already have cancelled a request; only the
    // difference matters.
    const int cancelled = bed.net.transport->cancelled();
    service().stand();
    EXPECT_EQ(bed.net.transport->cancelled(), cancelled + 1) << "the poll is closed";
    EXPECT_EQ(service().currentRequest(), "bj/stand");
    EXPECT_EQ(bed.sent().back(), "bj/stand hand=2&rev=7&tableId=55&responseEncoding=application/x-amf");
}

TEST_F(TableServiceSendingTest, the_stamp_carries_the_revision_and_table_id_that_the_model_has) {
    struct Row {
        int32_t revision;
        double tableId;
        std::string sent;
    };
    // Revision -1 and table id 0 each leave out their own field, but the encoding still goes.
    // Revision 0 drops the whole stamp, encoding and table id included, and the body falls back to
    // "d=".
    for (const Row& row : std::vector<Row>{{7, 55, "bj/rematch rev=7&tableId=55&responseEncoding=application/x-amf"},
                                           {-1, 0, "bj/rematch responseEncoding=application/x-amf"},
                                           {0, 55, "bj/rematch d="}}) {
        bed.model->revision = row.revision;
        bed.model->id = row.tableId;
        service().tournamentRematch();
        EXPECT_EQ(bed.sent().back(), row.sent);
        // Without this the next row would be sent while the previous request is still in flight.
        service().abort();
    }
}

TEST_F(TableServiceSendingTest, each_request_goes_with_its_fields) {
    seated();
    // The stamp comes after a request's own fields. The rows without it are sits that name a
    // theme, table, friend or tournament, which go out before the player is at a table.
    const std::string stamp = "rev=7&tableId=55&responseEncoding=application/x-amf";
    struct Row {
        std::function<void()> call;
        std::string sent;
    };
    // A seat number of 0 sends neither seat nor spec, and an empty theme sends no theme. Called
    // without arguments, `insurance()` declines and the token tournament has entry id -1.
    // `buyPlayAdvice` names the table itself, so the table id comes first and is not repeated in
    // the stamp.
    const std::vector<Row> rows = {
        {[&] { service().sitAtTheme("Classic", {}, {}); }, "bj/sit theme=Classic"},
        {[&] { service().sitAtTheme("", {}, {}); }, "bj/sit d="},
        {[&] { service().sitAtSeat(0); }, "bj/sit " + stamp},
        {[&] { service().sitAtSeat(3); }, "bj/sit seatNumber=3&specId=4&" + stamp},
        {[&] { service().sitAtTable(55, 4); }, "bj/sit tableId=55&specId=4"},
        {[&] { service().sitWithFriend("77", 4); }, "bj/sitwithfriend playerId=77&specId=4"},
        {[&] { service().sitAtTournament(); }, "bj/sitAtTournament resit=false"},
        {[&] { service().sitAtPremiumTournament(9); }, "bj/sitAtTournament tournamentClass=PREMIUM&entryId=9"},
        {[&] { service().sitAtTokenTournament(); }, "bj/sitAtTournament tournamentClass=TOKEN&entryId=-1"},
        {[&] { service().hit(); }, "bj/hit hand=2&" + stamp},
        {[&] { service().doubleDown(); }, "bj/doubledown hand=2&" + stamp},
        {[&] { service().split(); }, "bj/split hand=2&" + stamp},
        {[&] { service().surrender(); }, "bj/surrender seat=1&" + stamp},
        {[&] { service().insurance(); }, "bj/insurance accept=false&" + stamp},
        {[&] { service().leaveTable({}, {}); }, "bj/leave " + stamp},
        {[&] { service().buyPlayAdvice(55, 1); }, "bj/buyPlayAdvice tableId=55&hand=1&rev=7&responseEncoding=application/x-amf"},
        {[&] { service().readyForNextRound(); }, "bj/readyForNextRound " + stamp},
        {[&] { service().tipDealer(); }, "bj/tipDealer " + stamp},
        {[&] { service().getTable(); }, "table/get " + stamp},
    };
    for (const Row& row : rows) {
        row.call();
        EXPECT_EQ(bed.sent().back(), row.sent);
        service().abort();
    }
    // A table id of 0 means no table, and these two calls then send nothing. The id 1 further down
    // is the lowest one that counts.
    bed.model->id = 0;
    const std::size_t before = bed.sent().size();
    service().getTable();
    service().readyForNextRound();
    EXPECT_EQ(bed.sent().size(), before) << "not at a table";
    bed.model->id = 1;
    service().getTable();
    EXPECT_EQ(bed.sent().size(), before + 1) << "table 1 is a table";
    service().abort();
    service().readyForNextRound();
    EXPECT_EQ(bed.sent().size(), before + 2);
}

TEST_F(TableServiceSendingTest, a_poll_waits_eighty_seconds_for_its_answer_and_stays_out_of_the_log) {
    seated();
    service().getTable();
    // Looks only at lines that begin with "DEBUG", so a message or an error about the poll would
    // still be allowed.
    for (const auto& line : bed.net.log->lines) {
        EXPECT_FALSE(line.rfind("DEBUG", 0) == 0 && line.find("table/get") != std::string::npos) << "not logged: " << line;
    }
    // A time-out is followed by a retry 2 s later. The clock stands at 81999 ms after these two
    // steps: a limit of 60 s would have sent again at 62 s, while a limit of 80 s sends again at
    // 82 s at the earliest.
    bed.net.advance(79999);
    bed.net.advance(2000);
    EXPECT_EQ(bed.sent().size(), 1u) << "no time-out at 60 s";
    bed.net.advance(1);
    bed.net.advance(2000);
    EXPECT_EQ(bed.sent().size(), 2u) << "timed out at 80 s and retried";
}

TEST_F(TableServiceSendingTest, a_sit_drops_whatever_is_in_flight_without_being_refused) {
    seated();
    service().hit();
    // Unlike other requests behind an action, a sit takes its place. The action's timer has to
    // stop with it, or the hit would be sent again later.
    service().sitAtTheme("Classic", {}, {});
    EXPECT_EQ(service().currentRequest(), "bj/sit");
    EXPECT_FALSE(service().actionTimerRunning()) << "the dropped action does not come back";
}

TEST_F(TableServiceSendingTest, a_bet_is_checked_in_order_before_it_is_sent) {
    seated();
    std::vector<std::string> failures;
    auto failure = [&](const std::vector<Value>& args) { failures.push_back(args.empty() ? "" : Coercion::toText(args[0])); };
    struct Row {
        double amount;
        std::string state;
        std::string log;
        std::string word;
    };
    // The order is minimum, maximum, balance, state, and the first check that fails decides the
    // word. A bet of 501 also exceeds the balance of 100, yet it is reported as above the maximum.
    // The bet of 5 passes all amount checks and fails only on the state.
    for (const Row& row : std::vector<Row>{{4, "BET", "ERROR Bet 4 is below min bet value 5", "INVALID_BET"},
                                           {501, "BET", "ERROR Bet 501 is above max bet value 500", "INVALID_BET"},
                                           {200, "BET", "ERROR Bet 200 is above player table balance 100", "NOT_ENOUGH_CHIPS"},
                                           {5, "IDLE", "ERROR Trying to bet when not in bet state.", "INVALID_STATE"}}) {
        bed.model->setState(row.state);
        failures.clear();
        service().bet(row.amount, {}, failure);
        EXPECT_EQ(failures, Lines{row.word}) << row.amount;
        EXPECT_TRUE(bed.net.log->has(row.log)) << row.log;
        // A refused bet leaves the state alone, so the player can bet again.
        EXPECT_EQ(bed.model->state(), std::optional<std::string>(row.state));
    }
    EXPECT_TRUE(bed.sent().empty());

    bed.model->setState(std::string("BET"));
    // The amount and state of the next bet are valid, so only the action in flight can refuse it.
    service().hit();
    failures.clear();
    service().bet(5, {}, failure);
    EXPECT_EQ(failures, Lines{"SURPRESSED"});
    EXPECT_TRUE(bed.net.log->has("MESSAGE Suppressing bj/bet.  Currently processing bj/hit"));
    EXPECT_EQ(bed.model->state(), std::optional<std::string>("BET"));
    service().abort();

    service().getTable();
    service().bet(5, {}, failure);
    EXPECT_EQ(bed.sent().back(), "bj/bet amount=5&rev=7&tableId=55&responseEncoding=application/x-amf") << "behind a poll";
    // The state leaves "BET" when the bet is sent, not when it is answered, which keeps a second
    // bet from passing the state check meanwhile.
    EXPECT_EQ(bed.model->state(), std::optional<std::string>("IDLE"));
    EXPECT_EQ(bed.player->lastBetAmount, 5);
    EXPECT_EQ(bed.player->highestMinBetPlayed(), 5u);

    service().abort();
    // The bet just sent moved the state to "IDLE", so it has to be put back before each further
    // bet.
    bed.model->setState(std::string("BET"));
    service().bet(100, {}, failure);
    EXPECT_EQ(service().currentRequest(), "bj/bet") << "the whole table balance";

    // Raises the balance above 500, so that the upper edge is judged by the maximum bet and not by
    // the balance.
    bed.player->setChips(1000);
    // Both limits are inclusive: 5 and 500 are accepted, while 4 and 501 were refused above.
    for (double edge : {5.0, 500.0}) {
        service().abort();
        bed.model->setState(std::string("BET"));
        service().bet(edge, {}, failure);
        EXPECT_EQ(service().currentRequest(), "bj/bet") << edge;
    }
}

TEST_F(TableServiceSendingTest, ready_for_the_next_round_waits_behind_an_action_and_not_behind_a_poll) {
    seated();
    service().getTable();
    service().readyForNextRound();
    EXPECT_EQ(service().currentRequest(), "bj/readyForNextRound") << "sent at once in place of the poll";
    service().abort();

    // Answers the stand only, so the deferred request that follows it stays in flight.
    bed.net.answerJson(R"({"status": "UNCHANGED"})");
    service().stand();
    service().readyForNextRound();
    // A tip is deferred like the ready request, where a second action would have been refused.
    service().tipDealer();
    EXPECT_EQ(service().deferredCount(), 2u);
    EXPECT_EQ(service().currentRequest(), "bj/stand");
    // Handling one answer releases one deferred request, the oldest first. The tip has to wait for
    // the ready request's own answer.
    bed.netFrame();
    EXPECT_EQ(service().currentRequest(), "bj/readyForNextRound") << "after the stand's answer";
    EXPECT_EQ(service().deferredCount(), 1u) << "one per handled answer";
}

TEST_F(TableServiceSendingTest, an_action_without_an_ok_or_retry_within_ten_seconds_is_sent_again) {
    seated();
    service().hit();
    EXPECT_TRUE(service().actionTimerRunning());
    bed.net.advance(9999);
    EXPECT_EQ(bed.sent().size(), 1u);
    // Reaches exactly 10000 ms. The expiry is treated like a failed request, so the repeat comes
    // after the usual retry delay and not at once.
    bed.net.advance(1);
    EXPECT_TRUE(bed.net.log->has("DEBUG last table action timedout"));
    bed.net.advance(2000);
    EXPECT_EQ(bed.sent().size(), 2u) << "an error retry 2 s later";
    EXPECT_EQ(bed.sent().back(), bed.sent().front());

    // "UNCHANGED" does not stop it: the answered action goes again.
    service().abort();
    // The answer arrives well within the ten seconds, so what happens next depends on its status
    // alone.
    bed.net.answerJson(R"({"status": "UNCHANGED"})");
    service().stand();
    bed.netFrame();
    EXPECT_FALSE(service().isProcessing());
    // The timer outlives the request: nothing is in flight any more, yet the stand is sent again
    // when the timer runs out.
    EXPECT_TRUE(service().actionTimerRunning());
    bed.net.advance(10000);
    bed.net.advance(2000);
    EXPECT_EQ(bed.sent().back(), "bj/stand hand=2&rev=7&tableId=55&responseEncoding=application/x-amf");

    // An "OK" does.
    service().abort();
    // There is no "game" record in this answer, so the status alone is enough to stop the timer.
    bed.net.answerJson(R"({"status": "OK"})");
    service().stand();
    bed.netFrame();
    EXPECT_FALSE(service().actionTimerRunning());
}
