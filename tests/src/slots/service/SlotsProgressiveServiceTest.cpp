/*
 * Exercises the service that fetches progressive states and keeps them in a map by machine id.
 * Each test queues a canned answer on the bed, makes a request, and then lets the answer arrive
 * and the delayed callbacks run, either separately or together in one frame. Taking in an OK
 * answer updates the map and dispatches a change event at once; the caller's success function
 * follows with the next frame. Both kinds of notice land in one event list, so the tests can check
 * their order.
 */
#include "slots/service/SlotsProgressiveService.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "core/record/ClassRegistry.h"
#include "platform/event/Event.h"
#include "platform/value/Dictionary.h"
#include "server/serialization/Serialization.h"
#include "slots/dataModel/slots/ProgressiveState.h"
#include "slots/util/SlotsClasses.h"
#include "src/server/support/SentForm.h"
#include "src/server/support/ServiceTestBed.h"

using namespace lumi;
using namespace lumi::testing;

namespace {

using Events = std::vector<std::string>;

// One tier whose start tells the states apart.
std::string state(int start) {
    return R"({"tiers": [{"won": 0, "start": )" + std::to_string(start) + R"(, "max": 90000, "reset": 90000}]})";
}

// Reads the first tier through at(0), so a state without tiers throws here instead of reading past
// the end.
double startOf(const std::shared_ptr<ProgressiveState>& s) { return s->tiers.at(0)->start->ms; }

// The ids come out in the map's own iteration order and are not sorted, so comparing them with
// ascending lists relies on States iterating by key.
std::vector<int32_t> idsOf(const ISlotsProgressiveService::States& states) {
    std::vector<int32_t> ids;
    for (const auto& [id, s] : states) ids.push_back(id);
    return ids;
}

// The machine ids of a map handed on as a value, in key order.
std::vector<int32_t> idsOf(const Value& map) {
    std::vector<int32_t> ids;
    if (auto d = map.asDictionary()) {
        for (const auto& [key, s] : d->entries()) {
            EXPECT_TRUE(key.asInteger()) << "keys are ints";
            EXPECT_TRUE(s.asHost<ProgressiveState>());
            // A key that is no integer becomes -999, so the id comparison in the calling test
            // fails as well as the check above.
            ids.push_back(static_cast<int32_t>(key.asInteger().value_or(-999)));
        }
    }
    // Sorted here so that the order of the dictionary's entries does not matter to the callers.
    std::sort(ids.begin(), ids.end());
    return ids;
}

class SlotsProgressiveServiceTest : public ::testing::Test {
protected:
    SlotsProgressiveServiceTest() {
        registerSlotsClasses(ClassRegistry::shared());
        // The event's name goes into the bed's list beside the callbacks, which shows their
        // relative order, and its data is kept apart for the tests that look at the map handed on.
        change = service.dispatcher().addEventListener(Event::CHANGE, [this](Event& e) {
            bed.events.push_back("change");
            changes.push_back(e.data());
        });
    }

    // Writes straight into the service's map, without a request, so no change event is recorded
    // for seeded states.
    void seed(int32_t id, int start) {
        service.states()[id] = bed.registry->mapper().fromObjectAs<ProgressiveState>(json::parse(state(start)).value);
    }
    // The answer arrives; the callbacks wait for the next frame.
    void arrive() { bed.http->poll(); }

    // The service is built from the bed's dependencies, so the bed has to be declared before it;
    // the members are then destroyed in the opposite order.
    ServiceTestBed bed;
    SlotsProgressiveService service{bed.dependencies()};
    Connection change;
    std::vector<Value> changes;
};

}  // namespace

TEST_F(SlotsProgressiveServiceTest, the_requests_post_slots_progressives_and_ask_for_json) {
    bed.answerJson(R"({"status":"OK"})");
    bed.answerJson(R"({"status":"OK"})");
    service.getCurrentStates();
    // Finishes the first request. Without this frame it would still be in flight and the second
    // call would be refused.
    bed.frame();
    service.getCurrentStateOf(5, 2);
    ASSERT_EQ(bed.sentCount(), 2u);
    EXPECT_EQ(bed.sentUrl(0), "http://game.test/slots/progressives");
    EXPECT_EQ(bed.transport->sent()[0].method, "POST");
    EXPECT_EQ(formNames(bed.sentBody(0)), std::vector<std::string>{"d"});
    // A request without fields still posts one form field, "d", with empty text.
    EXPECT_EQ(formField(bed.sentBody(0), "d"), "");
    EXPECT_EQ(bed.sentUrl(1), "http://game.test/slots/progressives");
    EXPECT_EQ(formNames(bed.sentBody(1)), (std::vector<std::string>{"specId", "resetTier"}));
    EXPECT_EQ(formField(bed.sentBody(1), "specId"), "5");
    EXPECT_EQ(formField(bed.sentBody(1), "resetTier"), "2");
}

TEST_F(SlotsProgressiveServiceTest, a_request_while_one_is_in_flight_fails_at_once_and_sends_nothing) {
    // With no answer coming, the first request stays in flight for the whole test, and every later
    // call meets it.
    bed.answerNever();
    EXPECT_FALSE(service.alreadyAsking());
    service.getCurrentStates(bed.success("all"), bed.failure("all"));
    EXPECT_TRUE(service.alreadyAsking());

    service.getCurrentStateOf(5, 2, bed.success("one"), bed.failure("one"));
    // A refusal calls the failure function synchronously, unlike an answer from the server, whose
    // callbacks wait for a frame.
    EXPECT_EQ(bed.events, Events{"failure one"}) << "before the call returns";
    service.getCurrentStates(bed.success("again"), bed.failure("again"));
    service.getCurrentStateOf(5, 0);  // without functions: silent
    EXPECT_EQ(bed.events, (Events{"failure one", "failure again"}));
    EXPECT_EQ(bed.sentCount(), 1u);
    // The refused calls leave the first request as the current one.
    EXPECT_EQ(service.currentRequest(), "slots/progressives");
}

TEST_F(SlotsProgressiveServiceTest, an_ok_answer_with_states_adds_them_and_keeps_the_machines_it_does_not_name) {
    seed(5, 500);
    seed(7, 700);
    // Keeps the pointer itself, so the test can tell an untouched entry from one rebuilt with
    // equal contents.
    const auto five = service.states()[5];
    // The answer names 3, which is new, and 7, which is replaced (700 becomes 701); 5 is left out
    // and has to survive.
    bed.answerJson(R"({"status":"OK","states":{"3":)" + state(300) + R"(,"7":)" + state(701) + "}}");
    service.getCurrentStates(bed.success("all"), bed.failure("all"));
    arrive();
    EXPECT_EQ(bed.events, Events{"change"}) << "the success function waits for the next frame";
    // The service is free again as soon as the answer is taken in, before the success function has
    // run.
    EXPECT_FALSE(service.alreadyAsking());
    EXPECT_EQ(idsOf(service.states()), (std::vector<int32_t>{3, 5, 7}));
    EXPECT_EQ(service.states()[5], five);
    EXPECT_EQ(startOf(service.states()[3]), 300);
    EXPECT_EQ(startOf(service.states()[7]), 701);

    bed.runDelayedCalls();
    EXPECT_EQ(bed.events, (Events{"change", "success all"}));
    ASSERT_EQ(bed.successArgs.size(), 1u);
    ASSERT_EQ(bed.successArgs[0].size(), 1u);
    // The success function gets the whole merged map, including machine 5, and not just the states
    // of this answer.
    EXPECT_EQ(idsOf(bed.successArgs[0][0]), (std::vector<int32_t>{3, 5, 7}));
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(idsOf(changes[0]), (std::vector<int32_t>{3, 5, 7}));
    // The map handed on holds the same state object as the service, not a copy, so a callback that
    // changed it would change the service's state too.
    EXPECT_EQ(bed.successArgs[0][0].asDictionary()->get(Value(5)).asHost<ProgressiveState>(), five);
}

TEST_F(SlotsProgressiveServiceTest, one_machines_state_is_stored_under_its_id_whichever_way_the_id_is_written) {
    seed(5, 500);
    struct Row {
        const char* what;
        std::string answer;
    };
    const Row rows[] = {
        {"specId and state", R"({"status":"OK","specId":5,"state":)" + state(501) + "}"},
        {"states keyed by the decimal text", R"({"status":"OK","states":{"5":)" + state(502) + "}}"},
        {"specId as text", R"({"status":"OK","specId":"5","state":)" + state(503) + "}"},
    };
    // The rows carry the starts 501, 502 and 503 in this order, so each round expects one more
    // than the last and a state left from the round before would show.
    int start = 501;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        bed.answerJson(row.answer);
        service.getCurrentStateOf(5, 1, bed.success("one"), bed.failure("one"));
        bed.frame();
        EXPECT_EQ(idsOf(service.states()), std::vector<int32_t>{5});
        EXPECT_EQ(startOf(service.states()[5]), start++);
    }
    // Three rows, each giving one change and one success, make 6 events; a failure call would add
    // to them.
    EXPECT_EQ(bed.events.size(), 6u);
}

TEST_F(SlotsProgressiveServiceTest, an_ok_answer_with_neither_key_succeeds_with_the_map_unchanged) {
    seed(5, 500);
    bed.answerJson(R"({"status":"OK","message":"nothing new"})");
    service.getCurrentStates(bed.success("all"), bed.failure("all"));
    bed.frame();
    // The change event is dispatched for an OK answer even when it brought no state.
    EXPECT_EQ(bed.events, (Events{"change", "success all"}));
    EXPECT_EQ(idsOf(bed.successArgs.at(0).at(0)), std::vector<int32_t>{5});
    EXPECT_EQ(startOf(service.states()[5]), 500);
}

TEST_F(SlotsProgressiveServiceTest, a_fail_answer_runs_the_failure_function_on_the_next_frame_without_arguments) {
    seed(5, 500);
    // The refused answer carries a state for machine 5 on purpose: its start of 999 must not
    // replace the seeded 500.
    bed.answerJson(R"({"status":"FAIL","states":{"5":)" + state(999) + "}}");
    bool called = false;
    // Starts at 99 so that a count of 0 can only come from the callback having been run with an
    // empty list.
    std::size_t arguments = 99;
    service.getCurrentStateOf(5, 0, bed.success("one"), [&](const std::vector<Value>& args) {
        called = true;
        arguments = args.size();
    });
    arrive();
    EXPECT_FALSE(called);
    bed.runDelayedCalls();
    EXPECT_TRUE(called);
    EXPECT_EQ(arguments, 0u);
    EXPECT_TRUE(bed.events.empty()) << "no success, no change";
    EXPECT_EQ(startOf(service.states()[5]), 500);
}

TEST_F(SlotsProgressiveServiceTest, other_statuses_log_the_answer_as_an_error_and_call_neither_function) {
    seed(5, 500);
    for (const std::string status : {"UNCHANGED", "RETRY"}) {
        SCOPED_TRACE(status);
        bed.events.clear();
        const std::string answer = R"({"status":")" + status + R"(","specId":5,"state":{"tiers":[]}})";
        bed.answerJson(answer);
        service.getCurrentStates(bed.success("all"), bed.failure("all"));
        // Several frames give a late callback or a repeated request time to show up.
        for (int i = 0; i < 3; ++i) bed.frame();
        EXPECT_TRUE(bed.events.empty());
        EXPECT_TRUE(bed.log->has("ERROR " + answer));
        EXPECT_EQ(startOf(service.states()[5]), 500);
        EXPECT_FALSE(service.alreadyAsking());
        // The bed counts requests over the whole loop, so one is expected after the first status
        // and two after the second.
        EXPECT_EQ(bed.sentCount(), status == "UNCHANGED" ? 1u : 2u) << "nothing sent again";
    }
}

TEST_F(SlotsProgressiveServiceTest, a_state_under_a_key_that_is_no_machine_id_is_skipped_with_an_error) {
    struct Row {
        std::string key;
        std::optional<int32_t> id;
    };
    // A key counts as an id when it is all decimal digits and fits in int32. Leading zeros are
    // allowed ("0009" is 9); signs, spaces, fractions, hex and exponents are not. 2147483647 is
    // the largest value accepted, and 2147483648 is already skipped.
    const Row rows[] = {
        {"7", 7}, {"10", 10}, {"19", 19}, {"0", 0}, {"0009", 9}, {"2147483647", 2147483647},
        {"abc", std::nullopt}, {"", std::nullopt}, {"1.5", std::nullopt}, {"0x10", std::nullopt}, {"1e3", std::nullopt},
        {" 7", std::nullopt}, {"-4", std::nullopt}, {"+4", std::nullopt}, {"2147483648", std::nullopt},
        {"99999999999", std::nullopt},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE("key \"" + row.key + "\"");
        // Emptied for each row, since an id stored by an earlier row would upset the count of
        // entries below.
        service.states().clear();
        bed.log->lines.clear();
        bed.events.clear();
        // Beside a good entry, which is stored whatever happens to the other.
        bed.answerJson(R"({"status":"OK","states":{"3":)" + state(300) + R"(,")" + row.key + R"(":)" + state(1) + "}}");
        service.getCurrentStates(bed.success("all"), bed.failure("all"));
        bed.frame();
        // A skipped entry does not turn the answer into a failure.
        EXPECT_EQ(bed.events, (Events{"change", "success all"}));
        ASSERT_TRUE(service.states().count(3));
        EXPECT_EQ(startOf(service.states()[3]), 300);
        if (row.id) {
            EXPECT_EQ(idsOf(service.states()).size(), *row.id == 3 ? 1u : 2u);
            ASSERT_TRUE(service.states().count(*row.id));
            EXPECT_EQ(startOf(service.states()[*row.id]), 1);
            EXPECT_FALSE(bed.log->mentions("skipped a state"));
        } else {
            EXPECT_EQ(idsOf(service.states()), std::vector<int32_t>{3});
            EXPECT_TRUE(bed.log->has("ERROR SlotsProgressiveService: skipped a state under \"" + row.key +
                                     "\", which is no machine id"));
        }
    }
}

TEST_F(SlotsProgressiveServiceTest, one_state_under_a_spec_id_that_is_no_machine_id_is_skipped_with_an_error) {
    seed(5, 500);
    // These are pasted into the answer as raw JSON, so "five" needs its own quotes and null is a
    // real JSON null. A 5.5 cut down to 5 would show as a start of 1 on machine 5.
    for (const char* specId : {"5.5", "-1", "\"five\"", "null"}) {
        SCOPED_TRACE(specId);
        bed.events.clear();
        bed.answerJson(std::string(R"({"status":"OK","specId":)") + specId + R"(,"state":)" + state(1) + "}");
        service.getCurrentStateOf(5, 0, bed.success("one"), bed.failure("one"));
        bed.frame();
        EXPECT_EQ(bed.events, (Events{"change", "success one"}));
        EXPECT_EQ(idsOf(service.states()), std::vector<int32_t>{5});
        EXPECT_EQ(startOf(service.states()[5]), 500);
    }
    // The log is not cleared between the rows, so the four skipped states add up to four lines.
    EXPECT_EQ(std::count_if(bed.log->lines.begin(), bed.log->lines.end(),
                            [](const std::string& l) { return l.find("which is no machine id") != std::string::npos; }),
              4);
}
