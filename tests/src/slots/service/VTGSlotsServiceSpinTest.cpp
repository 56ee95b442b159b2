// The slots service's spins: the answer's records, failures, the "Too fast" back-off and the
// spin time-out.

#include <gtest/gtest.h>

#include "platform/amf3/Amf3Writer.h"
#include "src/slots/support/SlotsServiceBed.h"

using namespace lumi;
using namespace lumi::testing;

namespace {

using Events = std::vector<std::string>;

// A spin answer: the spin record's own fields, and the game at that revision with the signed-in
// player on seat 1.
std::string spinAnswer(const std::string& status, const std::string& spin, int revision = 4,
                       const std::string& extra = "") {
    // `extra` lands at the top level after the status and `spin` inside the spin record after the
    // wager, so a non-empty fragment has to bring its own leading comma. The revision goes in
    // twice, for the game and for its one action.
    return R"({"status":")" + status + R"(")" + extra + R"(,"spin":{"specId":100,"wager":5)" + spin +
           R"(},"game":{"id":55,"revision":)" + std::to_string(revision) +
           R"(,"specId":100,"players":{"a":{"userId":"5150","playerId":"5150","seatNumber":1,"place":1}},)"
           R"("actions":[{"type":"TestSoonAction","revision":)" + std::to_string(revision) + "}]}}";
}

class VTGSlotsServiceSpinTest : public ::testing::Test {
protected:
    // Seated at revision 3, so that the default revision 4 of an answer counts as newer. A test
    // that spins more than once puts the bank back to 3 for the same reason.
    VTGSlotsServiceSpinTest() { bed.seat(55, 3); }

    void spin() { service.bet(5, {{1, 1, 1}, {0, 0, 0}}, 55); }
    std::string requestIdOf(std::size_t i) const { return bed.field(i, "requestId"); }
    std::size_t reportsNamed(const std::string& name) const {
        std::size_t n = 0;
        // The comparison adds 0 or 1. Matching by name keeps reports of other kinds out of the
        // count.
        for (const auto& r : bed.errors->reports) n += r.name == name;
        return n;
    }

    SlotsServiceBed bed;
    // Has to stay below `bed`: members are initialised in the order they are declared, and this
    // reference is taken from the bed.
    VTGSlotsService& service = *bed.service;
};

}  // namespace

// Splits one frame in two: the poll brings the answer in, the delayed calls then send the signal.
// The checks between them show what must already be done when a listener hears of the spin.
TEST_F(VTGSlotsServiceSpinTest, the_spin_record_reaches_its_signal_on_the_next_frame_once_the_whole_answer_is_taken_in) {
    const int32_t counter = VTGSlotsService::requestCounter();
    // A value no answer here carries, so a listener that never ran can't pass for one that heard a
    // revision.
    int32_t revisionHeard = -99;
    std::size_t playersHeard = 0;
    // Reads the bank at the moment of the signal. Had the signal gone out before the game record
    // was taken in, this would hear revision 3 instead of 4.
    auto listening = bed.betResponse->add([&](const ValueList&) {
        revisionHeard = bed.bank->revision;
        playersHeard = bed.bank->players().size();
    });
    bed.answerJson(spinAnswer("OK", ""));
    spin();
    bed.http->poll();
    EXPECT_EQ(bed.events, Events{"promotions"});
    EXPECT_EQ(bed.bank->revision, 4);
    EXPECT_EQ(bed.bank->lastUpdate, SlotsServiceBed::NOW);
    ASSERT_TRUE(bed.player->slotsPlayer);
    EXPECT_EQ(bed.player->slotsPlayer->lastSpinTime, Date{SlotsServiceBed::NOW});
    ASSERT_EQ(bed.actions->actionQueue().length(), 1u);
    EXPECT_EQ(VTGSlotsService::requestCounter(), counter + 1);
    EXPECT_FALSE(service.isProcessing());

    bed.runDelayedCalls();
    EXPECT_EQ(bed.events, (Events{"promotions", "spin 100"}));
    EXPECT_EQ(revisionHeard, 4);
    EXPECT_EQ(playersHeard, 1u);
    EXPECT_EQ(bed.responses.at(0)->wager, 5);
}

TEST_F(VTGSlotsServiceSpinTest, an_amf_answer_is_taken_in_as_a_json_one) {
    // The AMF bytes are written from the parsed JSON text, so both formats carry the same values
    // and a difference can come from the decoding alone.
    const Amf3WriteResult bytes = Amf3Writer().write(json::parse(spinAnswer("OK", R"(,"freeSpinsRemaining":6)")).value);
    // Built from the iterator range because the bytes may include zeros, at which a C string would
    // end.
    bed.answerAmf(std::string(bytes.bytes.begin(), bytes.bytes.end()));
    spin();
    bed.frame();
    EXPECT_EQ(bed.events, (Events{"promotions", "spin 100"}));
    EXPECT_EQ(bed.bank->getFreeSpins(100)->spins, 6);
    EXPECT_EQ(bed.bank->revision, 4);
}

TEST_F(VTGSlotsServiceSpinTest, awarded_free_spins_add_to_the_machines_record_and_a_remaining_count_of_0_or_more_replaces_it) {
    struct Row {
        const char* what;
        std::string spin;
        int32_t spins;
        bool payLines;
    };
    // An award above 0 is added and outweighs the remaining count: 2 + 8 gives 10, and the 3 is
    // ignored. An award of 0 doesn't count as one, so 4 replaces the 2. A remaining 0 is a real
    // count and empties the record, while -1 leaves the 2 alone.
    const Row rows[] = {
        {"8 awarded onto 2", R"(,"freeSpinsAwarded":8,"freeSpinsRemaining":3,"outcomes":[{"payline":[1,1,1]},{"outcome":"scatter"},{"payline":[0,1,2]}])",
         10, true},
        {"4 remaining", R"(,"freeSpinsAwarded":0,"freeSpinsRemaining":4)", 4, false},
        {"0 remaining", R"(,"freeSpinsRemaining":0)", 0, false},
        {"-1 remaining", R"(,"freeSpinsRemaining":-1)", 2, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const auto record = bed.bank->getFreeSpins(100);
        // The rows share one bed and one record, so what the row before left behind has to be
        // overwritten first.
        record->spins = 2;
        record->wager = 1;
        record->payLines.reset();
        bed.answerJson(spinAnswer("OK", row.spin));
        spin();
        bed.frame();
        // The same object, not an equal one: the service updates the record in place, and holders
        // of the pointer see the new count.
        EXPECT_EQ(bed.bank->getFreeSpins(100), record);
        EXPECT_EQ(record->spins, row.spins);
        if (row.payLines) {
            // The scatter outcome has no payline but keeps its place as an empty entry, so that
            // index i of the pay lines still belongs to outcome i.
            EXPECT_EQ(record->payLines, (FreeSpins::PayLines{std::vector<int32_t>{1, 1, 1}, std::nullopt,
                                                             std::vector<int32_t>{0, 1, 2}}));
            // An award also takes over the spin's wager, 5 in place of 1. Without an award the old
            // wager stays.
            EXPECT_EQ(record->wager, 5);
        } else {
            EXPECT_FALSE(record->payLines);
            EXPECT_EQ(record->wager, 1);
        }
        // The answer moved the bank to 4. Set back, the next row's revision 4 is newer again.
        bed.bank->revision = 3;
    }
}

// The first spin finds no state for machine 100 and stores a copy. The second finds one and writes
// into it, so the object from the first spin must still be the one stored.
TEST_F(VTGSlotsServiceSpinTest, the_spins_machine_state_is_copied_into_the_players_state_of_that_machine_or_kept_as_a_copy) {
    const std::string state = R"(,"machineState":{"_type":"x.TestMachineState","level":3,"mood":"sunny"})";
    bed.answerJson(spinAnswer("OK", state));
    spin();
    bed.frame();
    const Value stored = bed.player->slotsPlayer->themeState["100"];
    const auto first = stored.asHost<TestMachineState>();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->level, 3);
    // Both sides are brought to the base class to compare addresses. Sharing the object would let
    // later changes to the player's state alter the spin record too.
    EXPECT_NE(std::static_pointer_cast<SlotMachineState>(first), bed.responses.at(0)->machineState) << "a copy";

    // Local changes that differ from both answers, so that level 7 and "stormy" can only come from
    // the second spin.
    first->level = 1;
    first->mood = "grey";
    bed.bank->revision = 3;
    bed.answerJson(spinAnswer("OK", R"(,"machineState":{"_type":"x.TestMachineState","level":7,"mood":"stormy"})"));
    spin();
    bed.frame();
    EXPECT_EQ(bed.player->slotsPlayer->themeState["100"].asHost<TestMachineState>(), first) << "copied into";
    EXPECT_EQ(first->level, 7);
    EXPECT_EQ(first->mood, "stormy");
}

TEST_F(VTGSlotsServiceSpinTest, a_refused_spin_is_counted_reported_with_the_servers_message_and_told_to_the_slot_flow) {
    struct Row {
        const char* what;
        std::string extra;
        Events arrival;
        Events nextFrame;
        std::string reported;
    };
    // The two rows differ in when the slot flow is told. An ordinary message is told on arrival,
    // ahead of the spin signal; "Failed to generate spin" waits for the next frame and follows it.
    const Row rows[] = {
        {"a message", R"(,"message":"Bad bet")", {"promotions", "SlotsBetFailure Bad bet"}, {"spin 100"}, "Bad bet"},
        {"the spin could not be made", R"(,"message":"Failed to generate spin")", {"promotions"},
         {"spin 100", "SlotsBetFailure Failed to generate spin"}, "Failed to generate spin"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // The bed outlives the row, and the checks below compare whole lists, so each list starts
        // empty.
        bed.events.clear();
        bed.errors->reports.clear();
        bed.stats->counters.clear();
        // Revision 9 is newer than the bank's 3. That it stays 3 is therefore due to the refusal
        // and not to an old revision.
        bed.answerJson(spinAnswer("FAIL", "", 9, row.extra));
        spin();
        bed.http->poll();
        EXPECT_EQ(bed.events, row.arrival);
        bed.runDelayedCalls();
        Events all = row.arrival;
        all.insert(all.end(), row.nextFrame.begin(), row.nextFrame.end());
        EXPECT_EQ(bed.events, all);
        EXPECT_EQ(bed.stats->counters, std::vector<Counter>{Counter("Slots", "spin", "error")});
        ASSERT_EQ(bed.errors->reports.size(), 1u);
        const auto& report = bed.errors->reports[0];
        EXPECT_EQ(report.name, "VTGSlotService REQUEST_SPIN error");
        EXPECT_EQ(report.message, row.reported);
        EXPECT_EQ(Coercion::toText(report.details["status"]), "FAIL");
        EXPECT_EQ(Coercion::toText(report.details["message"]), row.reported);
        EXPECT_EQ(bed.bank->revision, 3) << "a refused game record changes nothing";
    }
    // The spin timer ended with the answer: nothing goes again.
    bed.after(12'000);
    // The 12 s cover the 10 s time-out and the 2 s wait before a resend. Two sends are one for
    // each row.
    EXPECT_EQ(bed.sentCount(), 2u);
}

TEST_F(VTGSlotsServiceSpinTest, a_refusal_without_a_message_is_told_as_the_whole_answer) {
    const std::string answer = R"({"status":"FAIL","game":{"id":55,"revision":9}})";
    bed.answerJson(answer);
    spin();
    bed.http->poll();
    // The expected text is parsed and written again, so that it has the writer's formatting and
    // not that of the literal above.
    EXPECT_EQ(bed.events, (Events{"promotions", "SlotsBetFailure " + json::write(json::parse(answer).value)}));
    EXPECT_EQ(bed.errors->reports.at(0).message, "");
}

TEST_F(VTGSlotsServiceSpinTest, too_fast_sends_the_same_request_after_half_a_second_one_and_two_and_a_fourth_is_a_refusal) {
    // Four answers: one for the first send and one for each of the three repeats.
    for (int i = 0; i < 4; ++i) bed.answerJson(R"({"status":"FAIL","message":"Too fast"})");
    spin();
    const std::string first = bed.sentBody(0);
    // Takes in the first "Too fast", from which the 500 ms pause runs.
    bed.frame();
    for (const int64_t pause : {500, 1000, 2000}) {
        SCOPED_TRACE(pause);
        const std::size_t before = bed.sentCount();
        EXPECT_TRUE(service.isProcessing()) << "the spin stays in flight meanwhile";
        // One millisecond short of the pause nothing may go; the next one sends. This pins 500,
        // 1000 and 2000 ms exactly.
        bed.after(pause - 1);
        EXPECT_EQ(bed.sentCount(), before);
        bed.after(1);
        ASSERT_EQ(bed.sentCount(), before + 1);
        EXPECT_EQ(bed.sentBody(before), first) << "the same request, the same request id";
        // A "Too fast" that is tried again leaves no trace: no promotions, no failure, no error
        // count.
        EXPECT_TRUE(bed.events.empty());
        EXPECT_TRUE(bed.stats->counters.empty());
        // After the 2000 ms pause the fourth answer is left for the poll below the loop, since it
        // is the one that counts as a refusal.
        if (pause < 2000) bed.frame();
    }
    bed.http->poll();
    EXPECT_EQ(bed.events, (Events{"promotions", "SlotsBetFailure Too fast"}));
    EXPECT_EQ(bed.stats->counters.size(), 1u);
    EXPECT_EQ(reportsNamed("VTGSlotService REQUEST_SPIN error"), 1u);
    // Long enough for a further doubled pause of 4 s, so a fifth send would show.
    bed.after(5'000);
    EXPECT_EQ(bed.sentCount(), 4u);
}

TEST_F(VTGSlotsServiceSpinTest, a_spin_answered_too_fast_twice_lands_on_the_third_send) {
    bed.answerJson(R"({"status":"FAIL","message":"Too fast"})");
    bed.answerJson(R"({"status":"FAIL","message":"Too fast"})");
    bed.answerJson(spinAnswer("OK", ""));
    spin();
    bed.frame();
    bed.after(500);
    bed.frame();
    bed.after(1000);
    bed.frame();
    EXPECT_EQ(bed.sentCount(), 3u);
    EXPECT_EQ(requestIdOf(0), requestIdOf(2));
    EXPECT_EQ(bed.events, (Events{"promotions", "spin 100"}));
    EXPECT_TRUE(bed.stats->counters.empty());
    EXPECT_EQ(bed.bank->revision, 4);
}

TEST_F(VTGSlotsServiceSpinTest, an_abort_during_the_back_off_cancels_the_send) {
    bed.answerJson(R"({"status":"FAIL","message":"Too fast"})");
    spin();
    bed.frame();
    service.abort();
    EXPECT_FALSE(service.isProcessing());
    // Outlasts both the 500 ms pause and the time-out with its wait, 10 s + 2 s, so neither may
    // send the aborted spin.
    bed.after(15'000);
    EXPECT_EQ(bed.sentCount(), 1u);
    EXPECT_TRUE(bed.events.empty());
}

// The spin record is used, free spins included, while the game record is passed over: revision 9
// would be newer than 3, yet the bank keeps 3 and no action is queued.
TEST_F(VTGSlotsServiceSpinTest, a_retry_or_unchanged_answer_hands_on_the_spin_and_leaves_the_game_as_it_was) {
    for (const std::string status : {"RETRY", "UNCHANGED"}) {
        SCOPED_TRACE(status);
        bed.events.clear();
        bed.answerJson(spinAnswer(status, R"(,"freeSpinsRemaining":4)", 9));
        spin();
        bed.frame();
        EXPECT_EQ(bed.events, (Events{"promotions", "spin 100"}));
        EXPECT_EQ(bed.bank->getFreeSpins(100)->spins, 4);
        EXPECT_EQ(bed.bank->revision, 3);
        EXPECT_TRUE(bed.actions->actionQueue().length() == 0);
        // Leaves nothing in flight that could hold up the next status's spin.
        service.abort();
    }
}

TEST_F(VTGSlotsServiceSpinTest, an_answer_without_a_spin_record_does_not_leave_the_slot_flow_waiting) {
    bed.answerJson(R"({"status":"OK","game":{"id":55,"revision":4}})");
    spin();
    bed.frame();
    // With no record there is no spin signal to wait for, so the flow is given a failure instead,
    // although the status is "OK".
    EXPECT_EQ(bed.events, (Events{"promotions", "SlotsBetFailure Failed"}));
    EXPECT_TRUE(bed.log->mentions("carries no spin record"));
    EXPECT_EQ(bed.bank->revision, 4) << "the game record is still taken in";
}

// On the clock: sent at 0, timed out at 10 s, sent again at 12 s. Each limit is checked one
// millisecond before and then on it.
TEST_F(VTGSlotsServiceSpinTest, a_spin_without_answer_or_error_for_10_s_goes_again_2_s_later_and_its_answer_is_handled) {
    bed.answerNever();
    bed.answerJson(spinAnswer("OK", ""));
    spin();
    bed.after(9'999);
    EXPECT_FALSE(bed.log->mentions("last spin action timedout"));
    bed.after(1);
    EXPECT_TRUE(bed.log->has("MESSAGE last spin action timedout"));
    bed.after(1'999);
    EXPECT_EQ(bed.sentCount(), 1u);
    bed.after(1);
    ASSERT_EQ(bed.sentCount(), 2u);
    EXPECT_EQ(bed.sentBody(1), bed.sentBody(0)) << "the same request id finds the server's booking";
    EXPECT_FALSE(service.spinTimerArmed()) << "the error retry is not timed again";
    bed.frames(2);
    EXPECT_EQ(bed.events, (Events{"ServiceRetrySignal", "promotions", "spin 100"}));
    EXPECT_EQ(bed.bank->revision, 4);
}

// The sends go at 0 s, 12 s and 74 s: 10 s of spin timer and 2 s of wait, then 60 s and 2 s for
// the untimed retry. The third is given up 60 s later, at 134 s, and the service halts.
TEST_F(VTGSlotsServiceSpinTest, a_timed_out_spin_lost_twice_more_halts_the_service_and_calls_the_critical_hook) {
    for (int i = 0; i < 3; ++i) bed.answerNever();
    spin();
    bed.after(10'000);
    bed.after(2'000);
    EXPECT_EQ(bed.sentCount(), 2u);
    bed.after(60'000);
    bed.after(2'000);
    EXPECT_EQ(bed.sentCount(), 3u);
    EXPECT_FALSE(service.halt);
    bed.after(60'000);
    EXPECT_TRUE(service.halt);
    // Counted rather than looked up, because a second call of the hook would be a failure too.
    EXPECT_EQ(std::count(bed.events.begin(), bed.events.end(), "hook critical"), 1);
    bed.after(20'000);
    EXPECT_EQ(bed.sentCount(), 3u);
}

TEST_F(VTGSlotsServiceSpinTest, any_end_of_the_spin_before_10_s_keeps_it_from_going_again) {
    struct Row {
        const char* what;
        // Works on the bed it is handed, as each row has one of its own.
        std::function<void(SlotsServiceBed&)> end;
        Events events;
    };
    const Row rows[] = {
        {"an ok answer", [](SlotsServiceBed& b) { b.answerJson(spinAnswer("OK", "")); }, {"promotions", "spin 100"}},
        {"a refusal", [](SlotsServiceBed& b) { b.answerJson(spinAnswer("FAIL", "", 9, R"(,"message":"No")")); },
         {"promotions", "SlotsBetFailure No", "spin 100"}},
        {"an abort", [](SlotsServiceBed& b) { b.service->abort(); }, {}},
        {"a transport error", [](SlotsServiceBed& b) { b.answerTransportError(); }, {"SlotsBetFailure Failed"}},
        {"a leave that drops it", [](SlotsServiceBed& b) {
             b.answerJson(R"({"status":"OK","currencies":{}})");
             b.service->leave({}, {});
         }, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // A fresh bed keeps an abort, a leave or an unused answer of one row from reaching the
        // next.
        SlotsServiceBed b;
        b.seat(55, 3);
        // The end's answer is scripted before the spin takes it; an abort or a leave comes after.
        const bool after = std::string(row.what) == "an abort" || std::string(row.what) == "a leave that drops it";
        if (!after) row.end(b);
        b.service->bet(5, {{1, 1, 1}}, 55);
        if (after) row.end(b);
        b.frames(2);
        // Taken after the end and compared later instead of a fixed number, since the way a spin
        // ends may itself send a request.
        const std::size_t sent = b.sentCount();
        b.after(10'000);
        b.after(2'000);
        EXPECT_EQ(b.sentCount(), sent);
        EXPECT_FALSE(b.log->mentions("last spin action timedout"));
        EXPECT_EQ(b.events, row.events);
        EXPECT_FALSE(b.service->isProcessing());
    }
}

// The 10 s count from the second send, at 0.5 s. A timer still running from the first would fire
// 9.5 s after the second send and fail the check at 9,999 ms.
TEST_F(VTGSlotsServiceSpinTest, a_send_after_too_fast_is_timed_again) {
    bed.answerJson(R"({"status":"FAIL","message":"Too fast"})");
    bed.answerNever();
    spin();
    bed.frame();
    bed.after(500);
    ASSERT_EQ(bed.sentCount(), 2u);
    bed.after(9'999);
    EXPECT_FALSE(bed.log->mentions("last spin action timedout"));
    bed.after(1);
    EXPECT_TRUE(bed.log->mentions("last spin action timedout"));
}

TEST_F(VTGSlotsServiceSpinTest, spin_records_are_built_as_the_class_the_screen_sets) {
    service.setResponseClass(&TestBetResponse::classInfo());
    bed.answerJson(spinAnswer("OK", R"(,"gems":12)"));
    spin();
    bed.frame();
    // The cast gives null if the record was built as the default class, whose type knows no
    // `gems`.
    const auto record = std::dynamic_pointer_cast<TestBetResponse>(bed.responses.at(0));
    ASSERT_TRUE(record);
    EXPECT_EQ(record->gems, 12);

    // Null is the way back to the default class, so a screen that leaves need not know which one
    // that is.
    service.setResponseClass(nullptr);
    EXPECT_EQ(service.responseClass(), &SlotsBetResponse::classInfo());
}
