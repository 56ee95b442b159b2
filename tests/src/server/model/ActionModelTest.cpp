/*
 * Drives a queue of actions and the single action being processed, and observes both through
 * signals, console lines and stats samples. Queueing stamps the request number on the action, adds
 * it, reports a queue that has grown too long and then raises the change signal. Setting and
 * finishing the current action have signals of their own, while clearing the queue drops the
 * current action silently. The fixture counts the three signals, so a test that prepares state
 * first has to zero the counters before the call it measures.
 */
#include "server/model/ActionModel.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "platform/error/Error.h"
#include "support/FakeStatsEventSink.h"
#include "src/server/support/ActionFixtures.h"
#include "src/server/support/RecordingConsoleLog.h"

using namespace lumi;
using namespace lumi::action_fixtures;
using lumi::testing::FakeStatsEventSink;
using lumi::testing::RecordingConsoleLog;

namespace {

class ActionModelTest : public ::testing::Test {
protected:
    ActionModelTest() {
        model.actionQueueChangedSignal().add([this](const ValueList&) { ++changed; });
        model.onSetCurrentActionSignal().add([this](const ValueList&) { ++setCurrent; });
        model.onDoneCurrentActionSignal().add([this](const ValueList&) { ++done; });
    }

    std::size_t warnings() const {
        std::size_t n = 0;
        // rfind with start position 0 can match only at the beginning of the line, so this is a
        // prefix test, and the bool adds 0 or 1.
        for (const auto& line : console->lines) n += line.rfind("WARNING ", 0) == 0;
        return n;
    }

    // The console and the sink must be declared before the model, because members are initialized
    // in declaration order and the model's initializer reads both.
    std::shared_ptr<RecordingConsoleLog> console = std::make_shared<RecordingConsoleLog>();
    std::shared_ptr<FakeStatsEventSink> stats = std::make_shared<FakeStatsEventSink>();
    ActionModel model{console, stats};
    int changed = 0, setCurrent = 0, done = 0;
};

}  // namespace

TEST_F(ActionModelTest, starts_with_the_default_command_and_no_revision) {
    EXPECT_EQ(model.baseActionCommandId, "DefaultAction");
    // INT_MIN is the lowest int, so any other revision compares as newer than "none yet".
    EXPECT_EQ(model.lastActionRevision, INT_MIN);
    EXPECT_EQ(model.lastActionRound, INT_MIN);
    EXPECT_EQ(model.currentAction(), nullptr);
    EXPECT_FALSE(model.hasNextAction());
    EXPECT_FALSE(model.actionQueue().bounded());
    EXPECT_EQ(ActionModel::DEFAULT_TABLE_ACTION_ID, "DefaultTableAction");
}

TEST_F(ActionModelTest, queueing_stamps_the_answer_number_and_ignores_none) {
    auto action = actionAt(5, 1);
    model.queueAction(action, 17);
    EXPECT_EQ(action->requestNumber, 17);
    EXPECT_EQ(changed, 1);
    // A null action is dropped before anything happens: the signal count stays at 1 and so does
    // the length.
    model.queueAction(nullptr, 18);
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(model.actionQueue().length(), 1u);
    EXPECT_EQ(model.getNextAction(), action);
    // Taking an action removes it, and an empty queue answers null, which is what ends the
    // draining loop in the next test.
    EXPECT_EQ(model.getNextAction(), nullptr);
}

TEST_F(ActionModelTest, queue_actions_takes_only_revisions_above_the_minimum) {
    std::vector<std::shared_ptr<ActionData>> list;
    for (int32_t revision : {6, 7, 8, 9, 10}) list.push_back(actionAt(revision, revision));
    // The list becomes 6, 7, null, 8, 9, 10. The null sits ahead of the wanted revisions, so
    // stopping at it instead of skipping it would lose all three.
    list.insert(list.begin() + 2, nullptr);
    model.queueActions(list, 3, 7);
    // The minimum is exclusive: with 7 given, revision 7 itself is left out, and 8, 9 and 10 raise
    // one signal each.
    EXPECT_EQ(changed, 3);
    EXPECT_EQ(model.actionQueue().length(), 3u);
    std::vector<int32_t> revisions, requests;
    while (auto a = model.getNextAction()) {
        revisions.push_back(a->revision);
        requests.push_back(a->requestNumber);
    }
    EXPECT_EQ(revisions, (std::vector<int32_t>{8, 9, 10}));
    EXPECT_EQ(requests, (std::vector<int32_t>{3, 3, 3}));
    EXPECT_EQ(list[0]->requestNumber, 0);  // not queued, not stamped
}

TEST_F(ActionModelTest, from_the_thirtieth_queued_action_each_one_is_reported) {
    std::vector<std::string> seenAtSignal;
    // Keeps the console lines as they stood when the signal for the thirtieth action fired, so
    // that the order of report and signal can be compared below.
    model.actionQueueChangedSignal().add([&](const ValueList&) {
        if (model.actionQueue().length() == 30) seenAtSignal = console->lines;
    });
    for (int i = 1; i <= 29; ++i) model.queueAction(actionAt(i, i), 5);
    EXPECT_EQ(warnings(), 0u);
    EXPECT_TRUE(stats->samples.empty());

    model.queueAction(actionAt(30, 30), 5);
    // The first 30 is the fixed limit and the second the actual length, which is why the next
    // report reads 30 | 31. With no current action set, the last part names r1, the oldest action
    // still queued.
    const std::string first =
        "WARNING Action Queue Length Exceeded 30 | 30 | First is: ActionData r30  req5 | Still processing: ActionData r1 () req5";
    ASSERT_EQ(warnings(), 1u);
    EXPECT_EQ(console->lines.back(), first);
    EXPECT_EQ(stats->samples, (std::vector<FakeStatsEventSink::Sample>{{"Client", "action_queue", "length_exceeded", 1}}));
    EXPECT_EQ(seenAtSignal.size(), console->lines.size()) << "the report comes before the change signal";

    auto current = actionAt<SpinAction>(0, 1);
    current->requestNumber = 2;
    // Once a current action exists, the report names that one as still processing instead of the
    // head of the queue.
    model.setCurrentAction(current);
    model.queueAction(actionAt(31, 31), 6);
    EXPECT_EQ(console->lines.back(),
              "WARNING Action Queue Length Exceeded 30 | 31 | First is: ActionData r31  req6 | Still processing: SpinAction req2");
    EXPECT_EQ(stats->samples.size(), 2u);
}

TEST_F(ActionModelTest, a_queue_that_refuses_an_action_raises_the_capacity_error) {
    ActionModel bounded(console, stats, 2);
    bounded.queueAction(actionAt(1, 1), 1);
    bounded.queueAction(actionAt(2, 2), 1);
    try {
        // The third action exceeds the capacity of 2 and must throw. The two actions already
        // queued stay in place.
        bounded.queueAction(actionAt(3, 3), 1);
        FAIL() << "a full queue took the action";
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "action queue capacity exceeded.");
    }
    EXPECT_EQ(bounded.actionQueue().length(), 2u);
}

TEST_F(ActionModelTest, current_action_signals) {
    auto action = actionAt(1, 1);
    model.setCurrentAction(action);
    EXPECT_EQ(model.currentAction(), action);
    model.setCurrentAction(nullptr);
    // Setting null counts as a change of the current action too, so the two calls above give two
    // signals.
    EXPECT_EQ(setCurrent, 2);
    model.setCurrentAction(action);
    // Finishing clears the current action and raises the done signal, so the caller need not set
    // null itself.
    model.doneCurrentAction();
    EXPECT_EQ(model.currentAction(), nullptr);
    EXPECT_EQ(done, 1);
}

TEST_F(ActionModelTest, clearing_drops_queue_and_current_action_without_current_action_signals) {
    model.queueAction(actionAt(1, 4), 1);
    model.queueAction(actionAt(2, 5), 1);
    model.setCurrentAction(actionAt(0, 3));
    model.lastActionRevision = 3;
    model.lastActionRound = 12;
    // The preparation above raised signals of its own. Zeroing the counters leaves only what
    // clearActionQueue does.
    changed = setCurrent = done = 0;
    console->lines.clear();

    model.clearActionQueue();
    EXPECT_EQ(console->lines, std::vector<std::string>{"DEBUG Clear action queue."});
    EXPECT_FALSE(model.hasNextAction());
    EXPECT_EQ(model.currentAction(), nullptr);
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(setCurrent, 0);
    EXPECT_EQ(done, 0);
    // Clearing sets the revision back to its starting value but keeps the round, here 12, unlike a
    // game reset, which sets both back.
    EXPECT_EQ(model.lastActionRevision, INT_MIN);
    EXPECT_EQ(model.lastActionRound, 12);
}
