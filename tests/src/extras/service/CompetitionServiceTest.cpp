/*
 * Drives the competition service against a scripted transport and checks the form it posts, its
 * refusal of overlapping or halted calls, and which callback each kind of answer leads to. The
 * test bed queues answers, records requests and log lines, and turns callbacks into named events
 * such as "success c". Time moves when a test runs a frame, so a test can look at the state
 * between the arrival of an answer and its callback.
 */
#include "extras/service/CompetitionService.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "server/dataModel/CompetitionSummary.h"
#include "src/server/support/SentForm.h"
#include "src/server/support/ServiceTestBed.h"

using namespace lumi;
using namespace lumi::testing;

namespace {

using Events = std::vector<std::string>;

class CompetitionServiceTest : public ::testing::Test {
protected:
    // Looks for an event anywhere in the list, for tests where other events may stand beside it.
    bool saw(const std::string& event) const {
        return std::find(bed.events.begin(), bed.events.end(), event) != bed.events.end();
    }

    ServiceTestBed bed;
    // Built from the bed's dependencies, so it must stay declared after the bed.
    CompetitionService service{bed.dependencies()};
};

}  // namespace

// The form holds exactly two fields in a fixed order, and the id -1 is written out like any other
// number.
TEST_F(CompetitionServiceTest, the_request_posts_the_spec_and_the_whole_competition_id_as_a_plain_form) {
    struct Row {
        int32_t specId;
        int64_t competitionId;
        const char* written;
    };
    // The ids probe two limits: 3000000000 doesn't fit in 32 bits, and 9007199254740993 is 2^53 +
    // 1, which a double would turn into 9007199254740992.
    const Row rows[] = {{7, -1, "-1"}, {2, 12, "12"}, {2, 3000000000LL, "3000000000"},
                        {1, 9007199254740993LL, "9007199254740993"}};
    std::size_t sent = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.written);
        bed.answerJson(R"({"status":"FAIL"})");
        service.getCurrentStateOf(row.specId, row.competitionId);
        ASSERT_EQ(bed.sentCount(), ++sent);
        EXPECT_EQ(bed.sentUrl(sent - 1), "http://game.test/slots/competition/get");
        EXPECT_EQ(bed.transport->sent()[sent - 1].method, "POST");
        EXPECT_EQ(formNames(bed.sentBody(sent - 1)), (std::vector<std::string>{"specId", "competitionId"}));
        EXPECT_EQ(formField(bed.sentBody(sent - 1), "specId"), std::to_string(row.specId));
        EXPECT_EQ(formField(bed.sentBody(sent - 1), "competitionId"), row.written);
        // Lets the queued answer finish the request. Otherwise the next row would be refused as a
        // second call in flight.
        bed.frame();
    }
}

TEST_F(CompetitionServiceTest, a_second_call_in_flight_fails_at_once_and_sends_nothing) {
    // With no answer coming, the first request stays open for the whole test.
    bed.answerNever();
    EXPECT_FALSE(service.alreadyAsking());
    service.getCurrentStateOf(1, -1, bed.success("first"), bed.failure("first"));
    EXPECT_TRUE(service.alreadyAsking());
    service.getCurrentStateOf(1, -1, bed.success("second"), bed.failure("second"));
    // The refusal is reported before the call returns, with no frame in between. The first caller
    // hears nothing, as its request is still running.
    EXPECT_EQ(bed.events, Events{"failure second"}) << "inside the call";
    service.getCurrentStateOf(1, -1);  // without functions: silent
    EXPECT_EQ(bed.sentCount(), 1u);
    EXPECT_EQ(service.currentRequest(), "slots/competition/get");
}

// The failure function runs inside the call here too, although no other request is open.
TEST_F(CompetitionServiceTest, a_halted_service_fails_at_once_without_a_request) {
    service.halt = true;
    service.getCurrentStateOf(1, 5, bed.success("c"), bed.failure("c"));
    EXPECT_EQ(bed.events, Events{"failure c"});
    EXPECT_EQ(bed.sentCount(), 0u);
}

// Success needs both the status OK and a competition that isn't null. FAIL leads to the failure
// function even when a competition is attached. UNCHANGED and RETRY call neither function and log
// the raw answer as an error.
TEST_F(CompetitionServiceTest, the_answers_status_decides_which_function_runs_on_the_next_frame) {
    struct Row {
        const char* what;
        std::string answer;
        Events events;
        bool logged;
    };
    const Row rows[] = {
        {"OK with a competition", R"({"status":"OK","competition":{"id":3000000001,"place":2,"age":5}})",
         {"success c"}, false},
        {"OK without one", R"({"status":"OK"})", {"failure c"}, false},
        {"OK with a null one", R"({"status":"OK","competition":null})", {"failure c"}, false},
        {"FAIL", R"({"status":"FAIL","competition":{"id":1}})", {"failure c"}, false},
        {"UNCHANGED", R"({"status":"UNCHANGED","competition":{"id":1}})", {}, true},
        {"RETRY", R"({"status":"RETRY"})", {}, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // The bed is shared by all rows, so events, arguments and log lines are cleared to keep
        // one row's results out of the next.
        bed.events.clear();
        bed.successArgs.clear();
        bed.log->lines.clear();
        bed.answerJson(row.answer);
        service.getCurrentStateOf(1, -1, bed.success("c"), bed.failure("c"));
        // Polling delivers the answer without running a frame, which separates its arrival from
        // the callback.
        bed.http->poll();
        EXPECT_TRUE(bed.events.empty()) << "nothing before the next frame";
        // The extra frames would expose a callback that ran twice or came late.
        for (int i = 0; i < 3; ++i) bed.frame();
        EXPECT_EQ(bed.events, row.events);
        EXPECT_EQ(bed.log->has("ERROR " + row.answer), row.logged);
        // The service is free again after each status, even those that call no function, and the
        // next row depends on that.
        EXPECT_FALSE(service.alreadyAsking());
    }
}

// Both ids lie beyond the 32-bit range: 4294967296 is 2^32 and would become 0 if cut to 32 bits.
TEST_F(CompetitionServiceTest, the_summary_is_mapped_and_stamped_with_the_clients_time_over_the_servers) {
    bed.answerJson(R"({"status":"OK","competition":{"id":3000000001,"gameId":4294967296,"place":2,"age":5,
        "state":"STARTING","players":[{"playerId":"p","score":40}]}})");
    service.getCurrentStateOf(1, -1, bed.success("c"), bed.failure("c"));
    bed.frame();
    ASSERT_EQ(bed.successArgs.size(), 1u);
    ASSERT_EQ(bed.successArgs[0].size(), 1u);
    const auto summary = bed.successArgs[0][0].asHost<CompetitionSummary>();
    ASSERT_TRUE(summary);
    EXPECT_EQ(summary->id, 3000000001LL);
    EXPECT_EQ(summary->gameId, 4294967296LL);
    EXPECT_EQ(summary->state, "STARTING");
    // The answer says age 5, but the summary carries the client's wall clock in milliseconds, so
    // the server's value has been replaced.
    EXPECT_EQ(summary->age, Date{static_cast<double>(bed.clock->wallClockMs())});
    ASSERT_EQ(summary->players.size(), 1u);
    EXPECT_EQ(summary->players[0]->score, 40);
}

// A caller with a failure function handles the error itself and the critical hook stays silent.
// Without one, the same failure reaches the hook.
TEST_F(CompetitionServiceTest, a_final_failure_calls_the_failure_function_or_else_the_restart_hook) {
    // With no retries allowed, the first 502 is already final.
    service.setMaxErrorRetries(0);
    bed.answerStatus(502);
    service.getCurrentStateOf(1, -1, bed.success("c"), bed.failure("c"));
    for (int i = 0; i < 3; ++i) bed.frame();
    EXPECT_TRUE(saw("failure c"));
    EXPECT_FALSE(saw("hook critical"));

    bed.events.clear();
    bed.registry->startAllServices();
    bed.answerStatus(502);
    service.getCurrentStateOf(1, -1);
    for (int i = 0; i < 3; ++i) bed.frame();
    EXPECT_TRUE(saw("hook critical"));
}
