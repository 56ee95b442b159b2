// The slots service's answers other than spins: sits, game records, leaves, the chip bank and
// competition of any answer, and transport errors by request.

#include <gtest/gtest.h>

#include "server/dataModel/BankData.h"
#include "server/dataModel/CompetitionSummary.h"
#include "server/dataModel/GameReference.h"
#include "slots/dataModel/SlotMachinePlayer.h"
#include "src/slots/support/SlotsServiceBed.h"

using namespace lumi;
using namespace lumi::testing;

namespace {

using Events = std::vector<std::string>;

// A sit answer at the machine: the signed-in player on seat 1 (unless `own` replaces the
// entry), another player on seat 2, and the answer's further keys.
std::string sitAnswer(int specId, const std::string& state = "PLAYING", const std::string& more = "",
                      const std::string& own = R"("a":{"userId":"5150","playerId":"5150","seatNumber":1,"place":2,)"
                                               R"("chips":1200,"payout":30,"xp":777,)"
                                               R"("slotsState":{"freeSpins":{"300":{"spins":3,"wager":5}}}},)") {
    // The `own` text ends with a comma and `more` begins with one, so leaving either empty still
    // gives valid JSON. The answer's chips (250000) differ from the seat's (1200), which lets a
    // test tell which of the two was used. The two actions have revisions 1 and 2.
    return R"({"status":"OK","chips":250000,"game":{"id":55,"revision":2,"specId":)" + std::to_string(specId) +
           R"(,"state":")" + state + R"(","tournamentEnd":1700000900000,"players":{)" + own +
           R"("b":{"userId":"9","playerId":"9","seatNumber":2,"place":1}},)"
           R"("actions":[{"type":"TestSoonAction","revision":1},{"type":"TestSoonAction","revision":2,"startingChips":5}]},)"
           R"("initialStop":[4,17,0])" + more + "}";
}

class VTGSlotsServiceAnswersTest : public ::testing::Test {
protected:
    // Only polls, so the answer has been taken in when this returns but the success or failure
    // function is still waiting. The tests run it with runDelayedCalls() or a frame.
    void sit(int specId, const std::string& answer) {
        bed.answerJson(answer);
        service.sit(specId, bed.success("sit"), bed.failure("sit"));
        bed.http->poll();
    }
    // A poll with functions, as the request layer hands it over.
    void poll(const std::string& answer) {
        bed.answerJson(answer);
        // Goes through requestURL because getSlotsBank takes no callbacks, and these tests need to
        // see which of the two is run.
        service.requestURL("slots/get", Value(), HttpMethod::Post, Value(), bed.success("get"), bed.failure("get"));
        bed.http->poll();
    }
    // Keeps the order of the bank's player list, since the tests check that order too.
    std::vector<std::string> playerIds() const {
        std::vector<std::string> ids;
        for (const auto& p : bed.bank->players()) ids.push_back(p->userId());
        return ids;
    }

    SlotsServiceBed bed;
    // Bound to the service inside the bed, so the bed has to be declared first.
    OpenSlotsService& service = *bed.service;
};

}  // namespace

TEST_F(VTGSlotsServiceAnswersTest, a_sit_fills_the_bank_model_and_the_players_seat_game_and_free_spins) {
    sit(300, sitAnswer(300, "PLAYING",
                       R"(,"machineState":{"level":5,"mood":"calm"},"validLineBets":[1,5,25],"hasFtueSpins":true,"defaultLineBet":25)"));
    // The promotions event comes while the answer is being handled; the success function is not in
    // the list until the delayed calls run.
    EXPECT_EQ(bed.events, Events{"promotions"});
    const SlotsBankModel& bank = *bed.bank;
    EXPECT_EQ(bank.id, 55);
    EXPECT_EQ(bank.spec, bed.machine(300));
    EXPECT_EQ(bank.revision, 2);
    EXPECT_EQ(bank.state(), "PLAYING");
    EXPECT_EQ(bank.tournamentEndTime, Date{1'700'000'900'000});
    EXPECT_EQ(bank.initialStop().asArray()->size(), 3u);
    // The same stops are held twice: as the raw value behind initialStop() and as integers in the
    // base class field, which needs the qualified name because the accessor hides it.
    EXPECT_EQ(bank.BaseGameModel::initialStop, (std::vector<int32_t>{4, 17, 0}));
    const auto state = std::dynamic_pointer_cast<TestMachineState>(bank.machineState);
    ASSERT_TRUE(state) << "built as the class the machine names";
    EXPECT_EQ(state->level, 5);
    // Player 9 sits on seat 2 but has place 1, and so comes before 5150, who has place 2. The list
    // follows the place, not the seat or the order in the answer.
    EXPECT_EQ(playerIds(), (std::vector<std::string>{"9", "5150"}));

    const VTGSlotsPlayerModel& player = *bed.player;
    EXPECT_EQ(player.tableCurrency, "CHIPS");
    // The answer's 250000 is overridden by the 1200 of the player's own entry.
    EXPECT_EQ(player.chips(), 1200) << "the seat's chips after the answer's";
    EXPECT_EQ(player.tournamentPayout(), 30);
    EXPECT_EQ(player.xp(), 777);
    ASSERT_TRUE(player.slotsPlayer);
    // The free spins arrive in the player's slotsState under the text key "300" and are looked up
    // by the numeric machine id.
    const auto held = player.slotsPlayer->getFreeSpins(300);
    ASSERT_TRUE(held);
    EXPECT_EQ(held->spins, 3);
    EXPECT_EQ(bed.bank->getFreeSpins(300)->spins, 3);
    // Using up spins on the bank model therefore leaves the player's held spins as they were.
    EXPECT_NE(bed.bank->getFreeSpins(300), held) << "the bank model works on its own copies";
    // The sit's actions have revisions 1 and 2, and the higher one becomes the mark.
    EXPECT_EQ(bed.actions->lastActionRevision, 2);
    EXPECT_EQ(player.validLineBets, (std::vector<double>{1, 5, 25}));
    EXPECT_TRUE(player.hasFtueSpins);
    EXPECT_EQ(player.defaultLineBet, 25);
    ASSERT_TRUE(player.inGame);
    EXPECT_EQ(player.inGame->gameSpecClass, "com.vantrelgames.slots.data.SlotMachineSpec");
    EXPECT_EQ(player.inGame->gameId, 55u);
    EXPECT_EQ(player.inGame->gameSpecId, 300u);
    // Compares pointers: both fields refer to one GameReference.
    EXPECT_EQ(player.lastGame, player.inGame);
    EXPECT_EQ(player.tableId(), 55u);
    // Plays are kept by the machine id written as text, with the time of the sit as the value.
    EXPECT_EQ(player.lastSpecPlays.at("300"), SlotsServiceBed::NOW);

    bed.runDelayedCalls();
    EXPECT_EQ(bed.events, (Events{"promotions", "success sit"}));
}

TEST_F(VTGSlotsServiceAnswersTest, the_machine_state_is_built_only_when_the_answer_and_the_machine_both_have_one) {
    struct Row {
        int specId;
        bool answerHasState;
        bool built;
    };
    // Machine 300 names a state class of its own and machine 100 does not, so the last row has a
    // state in the answer but nothing to build it as.
    for (const Row& row : {Row{300, true, true}, Row{300, false, false}, Row{100, true, false}}) {
        SCOPED_TRACE(std::to_string(row.specId) + (row.answerHasState ? " with" : " without"));
        // A plain state is put in first, so a row that builds nothing also proves that the old
        // state is cleared and not carried over to the new machine.
        bed.bank->machineState = std::make_shared<SlotMachineState>();
        sit(row.specId, sitAnswer(row.specId, "PLAYING", row.answerHasState ? R"(,"machineState":{"level":5})" : ""));
        EXPECT_EQ(std::dynamic_pointer_cast<TestMachineState>(bed.bank->machineState) != nullptr, row.built);
        if (!row.built) {
            EXPECT_EQ(bed.bank->machineState, nullptr);
        }
        bed.frame();
    }
}

TEST_F(VTGSlotsServiceAnswersTest, first_time_spins_need_a_true_flag_and_the_default_line_bet_a_number) {
    struct Row {
        const char* more;
        bool ftue;
        double lineBet;
    };
    // Only a JSON true and a JSON number count. Text such as "true" or "25", the number 1 and null
    // are treated as if the key were missing.
    const Row rows[] = {
        {"", false, 0},
        {R"(,"hasFtueSpins":true,"defaultLineBet":25)", true, 25},
        {R"(,"hasFtueSpins":"true","defaultLineBet":"25")", false, 0},
        {R"(,"hasFtueSpins":1,"defaultLineBet":null)", false, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.more);
        // Preset to the opposite of what is expected, so the sit has to write the flag even when
        // the answer leaves it out. The line bet of 25 from the second row likewise has to be
        // reset to 0 by the third.
        bed.player->hasFtueSpins = !row.ftue;
        sit(100, sitAnswer(100, "PLAYING", row.more));
        EXPECT_EQ(bed.player->hasFtueSpins, row.ftue);
        EXPECT_EQ(bed.player->defaultLineBet, row.lineBet);
        bed.frame();
    }
}

TEST_F(VTGSlotsServiceAnswersTest, a_sit_that_does_not_list_the_player_is_logged_and_still_succeeds) {
    bed.player->setXp(50);
    // The empty last argument drops the signed-in player's entry and leaves only player 9 in the
    // game.
    sit(100, sitAnswer(100, "PLAYING", "", ""));
    bed.runDelayedCalls();
    EXPECT_TRUE(bed.log->has("ERROR Player is not in sit response!"));
    EXPECT_EQ(bed.events, (Events{"promotions", "success sit"}));
    // Without an entry of the player's own, nothing overrides the chips at the top of the answer.
    EXPECT_EQ(bed.player->chips(), 250000);

    // An entry without chips or xp: no chips at the table, the experience as it was.
    sit(100, sitAnswer(100, "PLAYING", "", R"("a":{"userId":"5150","playerId":"5150","seatNumber":1},)"));
    // Missing seat chips count as 0 and still replace the 250000, whereas missing xp leaves the 50
    // set above alone.
    EXPECT_EQ(bed.player->chips(), 0);
    EXPECT_EQ(bed.player->xp(), 50);
}

TEST_F(VTGSlotsServiceAnswersTest, a_tournament_sit_before_the_start_runs_the_last_starts_soon_action_at_once) {
    sit(200, sitAnswer(200, "WAIT_TOURNAMENT_START"));
    // Of the two soon actions in the answer only the last, revision 2, is run, and it runs while
    // the answer is being handled, before any frame.
    EXPECT_EQ(bed.events, (Events{"promotions", "action SlotsTournamentSoonAction r2"}));
    EXPECT_EQ(bed.player->tableCurrency, "TOURNAMENT_CHIPS");
    EXPECT_EQ(bed.player->chips(), 250000);
    // At a tournament machine the seat's 1200 are tournament chips, and the ordinary chips keep
    // the answer's 250000.
    EXPECT_EQ(bed.player->tournamentChips(), 1200);
    bed.frame();

    bed.events.clear();
    // Same machine and same actions, but with the tournament already going, so the state alone
    // decides whether the action is run.
    sit(200, sitAnswer(200, "TOURNAMENT_IN_PROGRESS"));
    EXPECT_EQ(bed.events, Events{"promotions"});
    bed.frame();
    bed.events.clear();
    sit(100, sitAnswer(100, "WAIT_TOURNAMENT_START"));
    EXPECT_EQ(bed.events, Events{"promotions"}) << "not a tournament machine";
}

TEST_F(VTGSlotsServiceAnswersTest, a_refused_sit_is_counted_and_fails_and_another_status_is_only_logged) {
    sit(100, R"({"status":"FAIL","message":"No seat"})");
    bed.runDelayedCalls();
    EXPECT_EQ(bed.events, Events{"failure sit"});
    // The refusal is counted once, under the names of the service and the request.
    EXPECT_EQ(bed.stats->counters, std::vector<Counter>{Counter("Slots", "sit", "error")});

    bed.events.clear();
    const std::string unchanged = R"({"status":"UNCHANGED","message":"Seated already"})";
    sit(100, unchanged);
    bed.frames(2);
    EXPECT_TRUE(bed.events.empty());
    // The log holds the answer as written out again from the parsed value, so the expected text
    // takes the same way through parse and write.
    EXPECT_TRUE(bed.log->has("ERROR " + json::write(json::parse(unchanged).value)));
    // An id still at 0 shows that the answer never reached the bank model.
    EXPECT_EQ(bed.bank->id, 0);
}

TEST_F(VTGSlotsServiceAnswersTest, a_sit_answer_that_cannot_be_taken_in_is_logged_and_fails) {
    // An OK answer without a game record has no spec id to read.
    sit(100, R"({"status":"OK","chips":5})");
    bed.runDelayedCalls();
    EXPECT_TRUE(bed.log->mentions("ERROR processSit error sitResponse.specId: "));
    // Promotions are announced before the rest of the sit is read, so they appear even though the
    // sit then fails.
    EXPECT_EQ(bed.events, (Events{"promotions", "failure sit"}));
}

TEST_F(VTGSlotsServiceAnswersTest, a_newer_game_record_updates_the_game_and_queues_its_newer_actions_with_the_request_number) {
    // Puts the player in game 55 at revision 3, the mark that the record and its actions are
    // compared with.
    bed.seat(55, 3);
    // The counter is static and is shared by all services in the process, so the test notes where
    // it stands instead of assuming a start value.
    const int32_t counter = VTGSlotsService::requestCounter();
    // Moves the clock away from NOW, so that lastUpdate can be seen to take the time of the
    // answer.
    bed.clock->advance(7'000);
    poll(R"({"status":"OK","game":{"id":56,"revision":5,"tournamentEnd":1700000800000,)"
         R"("players":{"x":{"userId":"30","playerId":"30","place":1},"y":{"userId":"7","playerId":"7","place":1}},)"
         R"("actions":[{"type":"TestSoonAction","revision":3},{"type":"TestSoonAction","revision":5}]}})");
    EXPECT_EQ(bed.bank->id, 56);
    EXPECT_EQ(bed.bank->revision, 5);
    EXPECT_EQ(bed.bank->lastUpdate, SlotsServiceBed::NOW + 7'000);
    EXPECT_EQ(bed.bank->tournamentEndTime, Date{1'700'000'800'000});
    // With both on place 1, player 7 comes before 30, although 30 is listed first and would also
    // come first as text.
    EXPECT_EQ(playerIds(), (std::vector<std::string>{"7", "30"}));
    ASSERT_EQ(bed.actions->actionQueue().length(), 1u) << "only the action above revision 3";
    const auto action = bed.actions->getNextAction();
    EXPECT_EQ(action->revision, 5);
    // The action gets the counter's value from before the increase, and the counter then moves on
    // by one.
    EXPECT_EQ(action->requestNumber, counter);
    EXPECT_EQ(VTGSlotsService::requestCounter(), counter + 1);
    bed.runDelayedCalls();
    EXPECT_EQ(bed.events, Events{"success get"});
}

TEST_F(VTGSlotsServiceAnswersTest, a_game_record_that_is_not_newer_changes_nothing_and_still_succeeds) {
    // One row has the same revision as the seated game and one an older one; neither is newer than
    // 3.
    for (const int revision : {3, 2}) {
        SCOPED_TRACE(revision);
        bed.events.clear();
        bed.seat(55, 3);
        // A time of 1 could not come from the clock, so any update by the record would be noticed.
        bed.bank->lastUpdate = 1;
        bed.bank->syncPlayers({});
        const int32_t counter = VTGSlotsService::requestCounter();
        // Action 9 is newer than anything seated, yet it is not queued: the revision of the game
        // record decides for everything inside it.
        poll(R"({"status":"OK","game":{"id":56,"revision":)" + std::to_string(revision) +
             R"(,"players":{"x":{"userId":"30"}},"actions":[{"type":"TestSoonAction","revision":9}]}})");
        bed.runDelayedCalls();
        EXPECT_EQ(bed.bank->id, 55);
        EXPECT_EQ(bed.bank->lastUpdate, 1);
        EXPECT_TRUE(bed.bank->players().empty());
        EXPECT_EQ(bed.actions->actionQueue().length(), 0u);
        EXPECT_EQ(VTGSlotsService::requestCounter(), counter);
        EXPECT_EQ(bed.events, Events{"success get"});
    }
}

TEST_F(VTGSlotsServiceAnswersTest, a_refused_game_record_tells_its_message_at_once_and_then_fails) {
    bed.seat(55, 3);
    poll(R"({"status":"FAIL","message":"Game over"})");
    // The slot flow hears the message during the poll, one step ahead of the caller's failure
    // function.
    EXPECT_EQ(bed.events, Events{"SlotsBetFailure Game over"});
    bed.runDelayedCalls();
    EXPECT_EQ(bed.events, (Events{"SlotsBetFailure Game over", "failure get"}));
}

TEST_F(VTGSlotsServiceAnswersTest, a_game_record_that_cannot_be_taken_in_is_logged_with_the_model_and_fails) {
    auto actions = std::make_shared<ActionModel>(nullptr, nullptr, 1);
    auto c = bed.collaborators();
    c.actions = actions;
    // A second service that shares the bed's bank, log and other collaborators and differs only in
    // its action model, so its effects can still be read from the bed.
    OpenSlotsService strict(bed.dependencies(), c);
    bed.seat(55, 3);
    bed.answerJson(R"({"status":"OK","game":{"id":55,"revision":5,"actions":[{"type":"TestSoonAction","revision":4},)"
                   R"({"type":"TestSoonAction","revision":5}]}})");
    strict.requestURL("slots/get", Value(), HttpMethod::Post, Value(), bed.success("get"), bed.failure("get"));
    bed.frame();
    // The logged model still shows revision 3 although the record said 5: the revision has not
    // moved on when taking in the actions fails.
    EXPECT_TRUE(bed.log->mentions("ERROR handleSlotsBankResponse error.  status:OK _slotsBankModel:id:55 revision:3"));
    EXPECT_TRUE(bed.log->mentions(" _actionModel:lastActionRevision:"));
    EXPECT_TRUE(bed.log->mentions(R"( data:{"status":"OK")"));
    EXPECT_EQ(bed.events, Events{"failure get"});
}

TEST_F(VTGSlotsServiceAnswersTest, a_leave_sets_the_currencies_it_names_succeeds_and_clears_the_game) {
    bed.seat(55, 3);
    bed.player->inGame = std::make_shared<GameReference>(GameReference::SLOTS_SPEC, 55, 100);
    bed.answerJson(R"({"status":"OK","currencies":{"CHIPS":900,"TOURNAMENT_CHIPS":40,"GEMS":3}})");
    service.leave(bed.success("leave"), bed.failure("leave"));
    bed.http->poll();
    // The balances are set and the game is forgotten within the poll, before the success function
    // runs.
    EXPECT_EQ(bed.player->chips(), 900);
    EXPECT_EQ(bed.player->tournamentChips(), 40);
    EXPECT_FALSE(bed.player->inGame);
    bed.runDelayedCalls();
    EXPECT_EQ(bed.events, Events{"success leave"});
}

TEST_F(VTGSlotsServiceAnswersTest, any_answer_brings_the_chip_bank_and_a_competition_standing_dated_now) {
    bed.seat(55, 3);
    bed.clock->advance(5'000);
    // Neither key belongs to a keep-alive as such. They are taken from whatever answer carries
    // them, which is why the plainest request is used here.
    bed.answerJson(R"({"status":"OK","playerBank":{"chips":1000,"maxChips":5000,"timesBought":2,"productID":7},)"
                   R"("competition":{"id":12,"place":3}})");
    service.keepAlive();
    bed.frame();
    ASSERT_TRUE(bed.player->chipBank());
    EXPECT_EQ(bed.player->chipBank()->chips, 1000);
    EXPECT_EQ(bed.player->chipBank()->maxChips, 5000);
    ASSERT_TRUE(bed.player->competition());
    EXPECT_EQ(bed.player->competition()->id, 12);
    // The answer has no date, so the age is the clock's time on arrival, here 5 s after NOW.
    EXPECT_EQ(bed.player->competition()->age, Date{SlotsServiceBed::NOW + 5'000});
}

TEST_F(VTGSlotsServiceAnswersTest, a_transport_error_forgets_a_keepalive_or_sit_retries_a_leave_and_tells_a_poll_or_spin) {
    // One request and what is left of it after a transport error: the events told, whether the
    // service still counts as processing, and how many requests have been sent by the end.
    struct Row {
        const char* request;
        std::function<void(OpenSlotsService&, SlotsServiceBed&)> send;
        Events events;
        bool stillCurrent;
        std::size_t sentAfter2s;
    };
    const Row rows[] = {
        {"keepalive", [](OpenSlotsService& s, SlotsServiceBed&) { s.keepAlive(); }, {}, false, 1},
        {"sit", [](OpenSlotsService& s, SlotsServiceBed& b) { s.sit(100, b.success("sit"), b.failure("sit")); },
         {"failure sit"}, false, 1},
        {"leave", [](OpenSlotsService& s, SlotsServiceBed& b) { s.leave(b.success("leave"), b.failure("leave")); },
         {}, true, 2},
        {"poll", [](OpenSlotsService& s, SlotsServiceBed&) { s.getSlotsBank(); }, {"SlotsBetFailure Failed"}, true, 1},
        {"spin", [](OpenSlotsService& s, SlotsServiceBed&) { s.bet(1, {{1, 1, 1}}, 55); }, {"SlotsBetFailure Failed"},
         false, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.request);
        // Each row gets a bed of its own, so a retry or an unfinished request cannot reach into
        // the next row.
        SlotsServiceBed b;
        b.seat(55, 3);
        // The poll is held back for a while after the last news, so the clock is moved past that
        // gap first.
        b.clock->advance(10'000);
        b.answerTransportError();
        row.send(*b.service, b);
        b.frames(2);
        EXPECT_EQ(b.events, row.events);
        // Checked before the time for a retry has passed. The leave is still current because it
        // waits to be sent again; the poll is still current too, but sends nothing more in this
        // test.
        EXPECT_EQ(b.service->isProcessing(), row.stillCurrent);
        b.after(2'000);
        b.after(10'000);
        // By now 12 s have passed in two steps. A leave has been sent twice, the first time and
        // one retry, and the other requests once.
        EXPECT_EQ(b.sentCount(), row.sentAfter2s);
    }
}
