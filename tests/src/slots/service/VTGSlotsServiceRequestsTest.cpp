// The slots service's requests: what each sends, which requests give way to which, the game
// fields, the keep-alive and poll gaps.

#include <gtest/gtest.h>

#include "platform/error/Error.h"
#include "src/slots/support/SlotsServiceBed.h"

using namespace lumi;
using namespace lumi::testing;

namespace {

using Names = std::vector<std::string>;
using Events = std::vector<std::string>;

class VTGSlotsServiceRequestsTest : public ::testing::Test {
protected:
    SlotsServiceBed bed;
    VTGSlotsService& service = *bed.service;
};

}  // namespace

TEST_F(VTGSlotsServiceRequestsTest, each_operation_posts_its_path_query_and_fields) {
    struct Row {
        const char* what;
        std::function<void(VTGSlotsService&)> call;
        std::string url;
        Names fields;
    };
    // The tournament sits carry their game id in the query, -1 when none is asked for, and post an
    // empty field object. The other requests post the revision and id of the seated game after
    // their own fields.
    const Row rows[] = {
        {"sit", [](VTGSlotsService& s) { s.sit(7, {}, {}); }, "http://game.test/slots/sit?specId=7", {"rev", "gameId"}},
        {"sitAtTournament", [](VTGSlotsService& s) { s.sitAtTournament(7, {}, {}); },
         "http://game.test/slots/sitAtTournament?specId=7&gameId=-1", {"d"}},
        {"sitAtGame", [](VTGSlotsService& s) { s.sitAtGame(7, 55, {}, {}); },
         "http://game.test/slots/sitAtTournament?specId=7&gameId=55", {"d"}},
        {"bet", [](VTGSlotsService& s) { s.bet(5, {{1, 1, 1}, {0, 1, 2}}, 55); }, "http://game.test/slots/dospin",
         {"wager", "lines", "bankId", "requestId", "specId", "responseEncoding", "rev", "gameId"}},
        {"freeSpin", [](VTGSlotsService& s) { s.freeSpin(55); }, "http://game.test/slots/dospin",
         {"free", "bankId", "requestId", "rev", "gameId"}},
        {"keepAlive", [](VTGSlotsService& s) { s.keepAlive(); }, "http://game.test/slots/keepalive", {"rev", "gameId"}},
        {"leave", [](VTGSlotsService& s) { s.leave({}, {}); }, "http://game.test/slots/leave", {"rev", "gameId"}},
        {"getSlotsBank", [](VTGSlotsService& s) { s.getSlotsBank(); }, "http://game.test/slots/get", {"rev", "gameId"}},
    };
    std::size_t sent = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        bed.seat(55, 3);
        // Drops the request of the row before, which is never answered and would otherwise hold up
        // this one.
        service.abort();
        bed.clock->advance(40'000);  // past the keep-alive and poll gaps
        row.call(service);
        // The count runs on over all rows, so sent - 1 is the index of this row's request in the
        // checks below.
        ASSERT_EQ(bed.sentCount(), ++sent);
        EXPECT_EQ(bed.sentUrl(sent - 1), row.url);
        EXPECT_EQ(bed.fieldsOf(sent - 1), row.fields);
        if (row.fields.back() == "gameId") {
            EXPECT_EQ(bed.field(sent - 1, "rev"), "3");
            EXPECT_EQ(bed.field(sent - 1, "gameId"), "55");
        }
    }
    EXPECT_EQ(bed.field(3, "wager"), "5");
    EXPECT_EQ(bed.field(3, "lines"), "[[1,1,1],[0,1,2]]");
    EXPECT_EQ(bed.field(3, "bankId"), "55");
    // The request id is the wall clock at the time of sending. The clock moves 40 s in each of the
    // 8 rows and the bet is the fourth, so it was sent four steps before the present time.
    EXPECT_EQ(bed.field(3, "requestId"), std::to_string(bed.clock->wallClockMs() - 40'000 * 4));
    EXPECT_EQ(bed.field(3, "specId"), "100");
    EXPECT_EQ(bed.field(3, "responseEncoding"), "application/x-amf");
    EXPECT_EQ(bed.field(4, "free"), "true");
    // The free spin is the fifth row, with three steps after it.
    EXPECT_EQ(bed.field(4, "requestId"), std::to_string(bed.clock->wallClockMs() - 40'000 * 3));
}

TEST_F(VTGSlotsServiceRequestsTest, game_fields_go_only_while_the_revision_is_not_0_with_rev_unless_minus_1_and_an_id_above_0) {
    struct Row {
        int32_t revision;
        double id;
        Names fields;
    };
    // Revision 0 holds back both fields, even with a good id. Revision -1 holds back only rev, and
    // an id of 0 only gameId.
    const Row rows[] = {
        {-1, 0, {"d"}},            // a fresh model: no rev, and an empty field object
        {-1, 55, {"gameId"}},
        {0, 55, {"d"}},
        {4, 0, {"rev"}},
        {4, 55, {"rev", "gameId"}},
        {4, 1, {"rev", "gameId"}},  // the lowest game id there is
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.revision) + " " + std::to_string(row.id));
        service.abort();
        bed.seat(row.id, row.revision);
        const std::size_t before = bed.sentCount();
        service.sit(100, {}, {});
        ASSERT_EQ(bed.sentCount(), before + 1);
        EXPECT_EQ(bed.fieldsOf(before), row.fields);
        if (row.fields == Names{"d"}) {
            // The two empty cases look different on the wire: at revision 0 there is no field
            // object and "d" is empty, while at -1 an object without entries is sent as "0".
            EXPECT_EQ(bed.field(before, "d"), row.revision == 0 ? "" : "0");
        }
    }
}

TEST_F(VTGSlotsServiceRequestsTest, a_spin_drops_a_poll_in_flight_and_a_poll_or_keepalive_behind_a_spin_is_suppressed) {
    bed.seat(55, 3);
    bed.clock->advance(40'000);
    service.getSlotsBank();
    EXPECT_EQ(service.currentRequest(), "slots/get");
    // The spin takes the place of the unanswered poll without an abort, so two requests have gone
    // out.
    service.bet(1, {{1, 1, 1}}, 55);
    EXPECT_EQ(service.currentRequest(), "slots/dospin");
    EXPECT_EQ(bed.sentCount(), 2u);

    // Moves past both gaps, so that only the spin in flight can be the reason why nothing is sent.
    bed.clock->advance(40'000);
    service.getSlotsBank();
    service.keepAlive();
    EXPECT_EQ(bed.sentCount(), 2u);
    EXPECT_TRUE(bed.log->has("MESSAGE Suppressing slots/get.  Currently processing slots/dospin"));
    EXPECT_TRUE(bed.log->has("MESSAGE Suppressing slots/keepalive.  Currently processing slots/dospin"));
    bed.frames(2);
    EXPECT_TRUE(bed.events.empty()) << "a poll or keep-alive tells nobody";

    // The suppressed keep-alive still counts: the next within 30 s sends nothing.
    service.abort();
    // The 30 s run from the suppressed keep-alive. At 29,999 ms nothing goes, and one millisecond
    // later, at exactly 30,000, the next one does.
    bed.clock->advance(29'999);
    service.keepAlive();
    EXPECT_EQ(bed.sentCount(), 2u);
    bed.clock->advance(1);
    service.keepAlive();
    EXPECT_EQ(bed.sentCount(), 3u);
}

TEST_F(VTGSlotsServiceRequestsTest, a_spin_refused_or_unsent_tells_the_slot_flow_on_the_next_frame) {
    bed.seat(55, 3);
    service.bet(1, {{1, 1, 1}}, 55);
    service.bet(1, {{1, 1, 1}}, 55);
    // Together with the second bet this makes two refusals, and so two messages; the spin already
    // in flight is not disturbed.
    service.freeSpin(55);
    EXPECT_EQ(bed.sentCount(), 1u);
    EXPECT_TRUE(bed.events.empty()) << "not inside the call";
    bed.runDelayedCalls();
    EXPECT_EQ(bed.events, (Events{"SlotsBetFailure Suppressing slots/dospin.  Currently processing slots/dospin",
                                  "SlotsBetFailure Suppressing slots/dospin.  Currently processing slots/dospin"}));

    // A seated game without an id sends no spin.
    bed.events.clear();
    service.abort();
    // The id is 0 while the revision is still 3, so the missing id alone stops the spin.
    bed.seat(0, 3);
    service.bet(1, {{1, 1, 1}}, 0);
    EXPECT_EQ(bed.sentCount(), 1u);
    EXPECT_TRUE(bed.log->has("WARNING slots/dospin did not contain a valid _slotBankModel.id"));
    bed.runDelayedCalls();
    EXPECT_EQ(bed.events, Events{"SlotsBetFailure slots/dospin did not contain a valid _slotBankModel.id"});
}

TEST_F(VTGSlotsServiceRequestsTest, a_sit_behind_another_request_fails_at_once_and_a_sit_needs_no_game_id) {
    bed.seat(55, 3);
    service.bet(1, {{1, 1, 1}}, 55);
    service.sit(100, bed.success("sit"), bed.failure("sit"));
    // A refused sit fails inside the call, while a refused spin tells the slot flow on the next
    // frame.
    EXPECT_EQ(bed.events, Events{"failure sit"}) << "before the call returns";
    EXPECT_EQ(bed.sentCount(), 1u);

    service.abort();
    bed.seat(0, 3);
    service.sit(100, {}, {});
    EXPECT_EQ(bed.sentCount(), 2u);
    // An id of 0 is simply left out of the fields; unlike a spin, the sit still goes and nothing
    // is logged about it.
    EXPECT_EQ(bed.fieldsOf(1), Names{"rev"});
    EXPECT_FALSE(bed.log->mentions("did not contain"));
}

TEST_F(VTGSlotsServiceRequestsTest, a_leave_and_the_tournament_sits_go_whatever_is_in_flight) {
    bed.seat(55, 3);
    for (const char* path : {"slots/leave", "slots/sitAtTournament"}) {
        SCOPED_TRACE(path);
        service.abort();
        const std::size_t before = bed.sentCount();
        service.bet(1, {{1, 1, 1}}, 55);
        if (std::string(path) == "slots/leave") service.leave({}, {});
        else service.sitAtTournament(100, {}, {});
        // One for the spin and one for the request that pushed it aside.
        EXPECT_EQ(bed.sentCount(), before + 2);
        EXPECT_EQ(service.currentRequest(), path);
        EXPECT_FALSE(service.spinTimerArmed()) << "the dropped spin is not sent again";
    }
}

TEST_F(VTGSlotsServiceRequestsTest, a_leave_without_a_game_id_warns_and_does_nothing_else) {
    bed.seat(0, 3);
    service.leave(bed.success("leave"), bed.failure("leave"));
    bed.frames(2);
    EXPECT_EQ(bed.sentCount(), 0u);
    // Neither success nor failure is called, so a caller waiting for either would wait in vain.
    EXPECT_TRUE(bed.events.empty());
    EXPECT_TRUE(bed.log->has("WARNING Trying to leave with invalid slot bankd id."));
}

TEST_F(VTGSlotsServiceRequestsTest, a_halted_service_sends_nothing_and_fails_a_sit_at_once) {
    bed.seat(55, 3);
    service.halt = true;
    service.bet(1, {{1, 1, 1}}, 55);
    service.sit(100, bed.success("sit"), bed.failure("sit"));
    EXPECT_EQ(bed.sentCount(), 0u);
    EXPECT_EQ(bed.events, Events{"failure sit"});
    // Nothing was sent, so there is no spin to watch over or repeat.
    EXPECT_FALSE(service.spinTimerArmed());
}

TEST_F(VTGSlotsServiceRequestsTest, keepalives_go_30_s_after_the_last_keepalive_or_spin_and_only_with_a_game_id) {
    bed.seat(55, 3);
    service.keepAlive();
    EXPECT_EQ(bed.sentCount(), 1u) << "the first of a run always goes";
    service.abort();

    // Goes well past the first keep-alive, so that only the spin can hold back the ones below.
    bed.clock->advance(40'000);
    service.bet(1, {{1, 1, 1}}, 55);
    service.abort();
    struct Row {
        int64_t afterSpinMs;
        std::size_t sent;
    };
    for (const Row& row : {Row{20'000, 2}, Row{29'999, 2}, Row{30'000, 3}}) {
        SCOPED_TRACE(row.afterSpinMs);
        // The clock is set from the time of the spin, NOW + 40 s, and not advanced from row to
        // row. At 20 s after the spin the last keep-alive is already 60 s old, so sending nothing
        // shows that the spin counts as well.
        bed.clock->setWallClockMs(static_cast<int64_t>(SlotsServiceBed::NOW) + 40'000 + row.afterSpinMs);
        service.keepAlive();
        EXPECT_EQ(bed.sentCount(), row.sent);
    }
    service.abort();
    bed.clock->advance(60'000);
    bed.seat(0, 3);
    service.keepAlive();
    EXPECT_EQ(bed.sentCount(), 3u) << "no game id";
    bed.seat(1, 3);
    service.keepAlive();
    EXPECT_EQ(bed.sentCount(), 4u) << "the lowest game id there is";
}

TEST_F(VTGSlotsServiceRequestsTest, automatic_keepalives_run_until_the_last_of_nested_starters_stops) {
    bed.seat(55, 3);
    service.startAutoKeepAlive();
    service.startAutoKeepAlive();
    service.stopAutoKeepAlive();
    EXPECT_TRUE(service.autoKeepAliveRunning());
    // Two starts and one stop leave one starter, and the timer keeps running for it.
    EXPECT_EQ(service.autoKeepAliveCount(), 1);
    // Every 30 s of frame time, with the wall clock moving alike.
    bed.clock->advance(30'000);
    // The frame clock drives the timer and the wall clock decides whether the gap has passed, so
    // both have to move. 29.5 s and 0.5 s of frame time add up to the 30 s of one round.
    bed.frameClock->advanceTime(29.5);
    EXPECT_EQ(bed.sentCount(), 0u);
    bed.frameClock->advanceTime(0.5);
    EXPECT_EQ(bed.sentCount(), 1u);
    service.abort();

    service.stopAutoKeepAlive();
    EXPECT_FALSE(service.autoKeepAliveRunning());
    // One stop too many. If it took the count to -1, the start below would only bring it back to
    // 0.
    service.stopAutoKeepAlive();
    EXPECT_EQ(service.autoKeepAliveCount(), 0) << "never below 0";
    bed.clock->advance(30'000);
    // Two rounds of frame time go by without a request, so the timer itself has stopped.
    bed.frameClock->advanceTime(60);
    EXPECT_EQ(bed.sentCount(), 1u);
    service.startAutoKeepAlive();
    EXPECT_EQ(service.autoKeepAliveCount(), 1);
}

TEST_F(VTGSlotsServiceRequestsTest, a_poll_goes_more_than_6_s_after_the_last_news_and_waits_80_s_for_its_answer) {
    bed.seat(55, 3);
    bed.bank->lastUpdate = SlotsServiceBed::NOW;
    // Exactly 6,000 ms after the last update is still too soon; the poll goes at 6,001.
    bed.clock->advance(6'000);
    service.getSlotsBank();
    EXPECT_EQ(bed.sentCount(), 0u);
    bed.clock->advance(1);
    service.getSlotsBank();
    ASSERT_EQ(bed.sentCount(), 1u);

    // From here the bed moves time on, first to 1 ms short of the 80 s and then up to it.
    bed.advance(79'999);
    EXPECT_FALSE(bed.log->mentions("tryRetry")) << "the poll's own load time-out, not the default";
    bed.advance(1);
    EXPECT_TRUE(bed.log->has("ERROR BaseService tryRetry: request \"slots/get\" retryCount:0"));
    // The retry follows 2 s after the time-out: nothing at 1,999 ms, the second request at 2,000.
    bed.advance(1'999);
    EXPECT_EQ(bed.sentCount(), 1u);
    bed.advance(1);
    EXPECT_EQ(bed.sentCount(), 2u);

    service.abort();
    bed.seat(0, 3);
    bed.clock->advance(10'000);
    service.getSlotsBank();
    EXPECT_EQ(bed.sentCount(), 2u) << "no game id";
}

TEST_F(VTGSlotsServiceRequestsTest, a_spin_asked_for_while_a_game_answer_is_handled_is_refused_with_an_error) {
    bed.seat(55, 3);
    std::string refused;
    // The listener runs while the refused poll is still being handled, which is the only moment
    // when the service throws on a spin. The error is caught here so that it does not break off
    // the handling of the answer.
    auto listening = bed.betFailure->add([&](const ValueList&) {
        try {
            service.bet(1, {{1, 1, 1}}, 55);
        } catch (const Error& e) {
            refused = e.what();
        }
    });
    bed.answerJson(R"({"status":"FAIL","message":"No such game"})");
    bed.clock->advance(10'000);
    service.getSlotsBank();
    bed.frame();
    EXPECT_EQ(refused, "Request spin while handling get response.");
    // Only the poll has gone out; the spin was refused before anything was sent.
    EXPECT_EQ(bed.sentCount(), 1u);
    service.bet(1, {{1, 1, 1}}, 55);
    EXPECT_EQ(bed.sentCount(), 2u) << "afterwards spins go again";
}
