/*
 * Checks the pump that takes queued actions one at a time and runs the command bound to each
 * action's name. A step dispatches the pump signal: if no action is current, the earliest one in
 * the queue becomes current and its command runs, and the action stays current until that command
 * reports it done. Names without a command go to a default. The tests watch the model's signals,
 * the console lines and the uncaught-error hook, and use static state on the test commands because
 * the command map creates the instances.
 */
#include "server/command/ProcessActionCommand.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/command/NamedSignalCommandMap.h"
#include "core/signals/ActionCommandSignal.h"
#include "platform/error/Error.h"
#include "platform/error/UncaughtErrors.h"
#include "server/command/DefaultActionCommand.h"
#include "server/model/ActionModel.h"
#include "src/server/support/ActionFixtures.h"
#include "src/server/support/RecordingConsoleLog.h"

namespace lumi {
namespace {

using action_fixtures::actionAt;
using action_fixtures::ShuffleAction;
using action_fixtures::SpinAction;
using testing::RecordingConsoleLog;

// Does what the test's script says with each action it is given; by default it holds the
// action, as a command waiting for its animation does.
class ScriptedCommand : public BaseActionCommand {
public:
    static std::function<void(ScriptedCommand&)> script;
    // Keeps the commands alive after the dispatch returns, so a test can finish one later, as the
    // end of an animation would.
    static std::vector<std::shared_ptr<ScriptedCommand>> running;

    void execute() override {
        // Recorded before the script runs, so a script that throws still leaves its command in the
        // list. The call to shared_from_this needs the command to be owned by a shared_ptr
        // already.
        running.push_back(std::static_pointer_cast<ScriptedCommand>(shared_from_this()));
        if (script) script(*this);
    }
    void finish() { currentActionDone(); }
};
std::function<void(ScriptedCommand&)> ScriptedCommand::script;
std::vector<std::shared_ptr<ScriptedCommand>> ScriptedCommand::running;

// Stands in for the default of another kind of game: it notes the action and ends it at once, so
// the pump is free again after one step.
class TableDefaultCommand : public BaseActionCommand {
public:
    static std::vector<std::shared_ptr<ActionData>> seen;
    void execute() override {
        seen.push_back(_action);
        currentActionDone();
    }
};
std::vector<std::shared_ptr<ActionData>> TableDefaultCommand::seen;

class ProcessActionCommandTest : public ::testing::Test {
protected:
    ProcessActionCommandTest() {
        root->mapInstance<ConsoleModel>(console);
        root->mapInstance(model);
        pump = map.mapSignalClass<BaseSignal, ProcessActionCommand>("ProcessNextActionSignal");
        // Several tests expect an empty console after an idle step, so the dispatch must not write
        // a line of its own.
        pump->setSupressLog(true);
        map.mapSignalClass<ActionCommandSignal, DefaultActionCommand>("DefaultAction");
        // ShuffleAction gets no binding on purpose; it is the named action that has to fall back
        // to the default.
        map.mapSignalClass<ActionCommandSignal, ScriptedCommand>("SpinAction");
        model->onSetCurrentActionSignal().add([this](const ValueList&) { ++setCurrent; });
        model->onDoneCurrentActionSignal().add([this](const ValueList&) { ++done; });
        UncaughtErrors::setHook([this](const UncaughtError&) { ++uncaught; });
    }
    ~ProcessActionCommandTest() override {
        // The hook captures this fixture, and the static script and lists outlive it. Left in
        // place, they would carry over into the next test.
        UncaughtErrors::setHook(nullptr);
        ScriptedCommand::script = nullptr;
        ScriptedCommand::running.clear();
        TableDefaultCommand::seen.clear();
    }

    void step() { pump->dispatch(); }
    std::shared_ptr<SpinAction> spin(double timestamp, int32_t revision, int32_t request = 1) {
        auto a = actionAt<SpinAction>(timestamp, revision);
        model->queueAction(a, request);
        return a;
    }
    // Searching backwards from position 0 can match only at the start, so this keeps the lines
    // that begin with the prefix.
    std::vector<std::string> errors() const {
        std::vector<std::string> out;
        for (const auto& l : console->lines)
            if (l.rfind("ERROR ", 0) == 0) out.push_back(l);
        return out;
    }

    std::shared_ptr<Injector> root = Injector::create();
    NamedSignalCommandMap map{root};
    std::shared_ptr<RecordingConsoleLog> console = std::make_shared<RecordingConsoleLog>();
    std::shared_ptr<ActionModel> model = std::make_shared<ActionModel>(console);
    std::shared_ptr<BaseSignal> pump;
    int setCurrent = 0, done = 0, uncaught = 0;
};

TEST_F(ProcessActionCommandTest, the_pump_does_nothing_while_an_action_is_current_or_nothing_is_queued) {
    step();
    EXPECT_TRUE(console->lines.empty());
    EXPECT_EQ(setCurrent, 0);

    auto current = actionAt(0, 1);
    // Made current by hand, without a command, so nothing will end it and the queued action has to
    // stay where it is.
    model->setCurrentAction(current);
    model->queueAction(actionAt(1, 2), 1);
    step();
    EXPECT_EQ(model->currentAction(), current);
    EXPECT_EQ(model->actionQueue().length(), 1u);
    EXPECT_TRUE(console->lines.empty());
}

TEST_F(ProcessActionCommandTest, actions_run_earliest_first_each_through_the_command_of_its_name) {
    // Queued as spin (time 10), shuffle (time 5, revision 2) and plain (time 5, revision 1). They
    // run in the opposite order: the earlier time goes first, and at equal times the lower
    // revision.
    auto spinAction = spin(10, 3, 4);
    auto shuffle = actionAt<ShuffleAction>(5, 2);
    model->queueAction(shuffle, 4);
    auto plain = actionAt(5, 1, 6);
    model->queueAction(plain, 4);

    step();  // the plain record names no command: the default ends it at once
    EXPECT_EQ(console->lines.back(), "DEBUG 1) PROCESS ActionData r1 () (req:4)");
    EXPECT_EQ(model->currentAction(), nullptr);
    EXPECT_EQ(model->lastActionRevision, 1);
    // The round is the third argument given to the plain record, 6, and it is taken over together
    // with the revision.
    EXPECT_EQ(model->lastActionRound, 6);
    step();
    EXPECT_EQ(console->lines.back(), "DEBUG 2) PROCESS ShuffleAction r2 () (req:4)");
    EXPECT_EQ(model->currentAction(), nullptr);
    EXPECT_EQ(setCurrent, 2);
    EXPECT_EQ(done, 2);

    step();
    EXPECT_EQ(console->lines.back(), "DEBUG 3) PROCESS SpinAction(bet 0 lines 0) (req:4)");
    ASSERT_EQ(ScriptedCommand::running.size(), 1u);
    EXPECT_EQ(ScriptedCommand::running[0]->action(), spinAction);
    EXPECT_EQ(model->currentAction(), spinAction);
    step();  // the spin is still animating
    EXPECT_EQ(ScriptedCommand::running.size(), 1u);
    ScriptedCommand::running[0]->finish();
    EXPECT_EQ(model->currentAction(), nullptr);
    EXPECT_EQ(done, 3);
    EXPECT_TRUE(errors().empty());
}

TEST_F(ProcessActionCommandTest, an_action_of_a_revision_already_run_is_ended_without_its_command) {
    spin(1, 9);
    step();
    ScriptedCommand::running[0]->finish();
    // Set by hand to a value that shows whether a skipped action overwrites the round.
    model->lastActionRound = 3;
    spin(2, 9);
    model->queueAction(actionAt(3, 8), 1);
    const int setBefore = setCurrent, doneBefore = done;
    // Revision 9 has already run, so the second 9 and the older 8 are both stale. They still pass
    // through the model as current and done, which gives two more of each signal, but the scripted
    // command does not run and the last revision and round stay as they were.
    step();
    step();
    EXPECT_EQ(ScriptedCommand::running.size(), 1u);
    EXPECT_EQ(setCurrent, setBefore + 2);
    EXPECT_EQ(done, doneBefore + 2);
    EXPECT_EQ(model->lastActionRevision, 9);
    EXPECT_EQ(model->lastActionRound, 3);
    // The number at the start of the line is the action's revision, not a count of steps: this is
    // the third action processed, and it shows 8.
    EXPECT_EQ(console->lines.back(), "DEBUG 8) PROCESS ActionData r8 () (req:1)");
}

TEST_F(ProcessActionCommandTest, a_name_without_a_command_runs_the_default_of_the_game_kind) {
    map.mapSignalClass<ActionCommandSignal, TableDefaultCommand>("DefaultTableAction");
    // The name of the fallback comes from the model, so a game can replace it without touching the
    // pump; "DefaultAction" is still bound here and must not be used.
    model->baseActionCommandId = "DefaultTableAction";
    auto shuffle = actionAt<ShuffleAction>(1, 1);
    model->queueAction(shuffle, 1);
    step();
    ASSERT_EQ(TableDefaultCommand::seen.size(), 1u);
    EXPECT_EQ(TableDefaultCommand::seen[0], shuffle);
    EXPECT_EQ(model->currentAction(), nullptr);
}

TEST_F(ProcessActionCommandTest, a_failing_command_is_logged_and_its_action_ended_so_the_stream_goes_on) {
    struct Case {
        const char* name;
        std::function<void(ScriptedCommand&)> script;
        std::string logged;
        int doneSignals;
    };
    // The second case ends its action before it throws. It still expects one done signal, so the
    // error handling must not end the action again. The third throws an int, which a handler for
    // std::exception would miss.
    const Case cases[] = {
        {"raises", [](ScriptedCommand&) { throw Error("reels jammed"); },
         "ERROR ProcessActionCommand Failed to properly process 'SpinAction' Error: reels jammed\n", 1},
        {"raises after ending its action",
         [](ScriptedCommand& c) {
             c.finish();
             throw std::runtime_error("late");
         },
         "ERROR ProcessActionCommand Failed to properly process 'SpinAction' std::runtime_error: late", 1},
        {"raises something that is no error", [](ScriptedCommand&) { throw 42; },
         "ERROR ProcessActionCommand Failed to properly process 'SpinAction' unknown: an exception of unknown type", 1},
    };
    for (const Case& c : cases) {
        console->lines.clear();
        done = 0;
        ScriptedCommand::script = c.script;
        spin(1, 1);
        // Every case queues revision 1 again. Without this reset the second and third would count
        // as already run, and their scripts would not be reached.
        model->lastActionRevision = INT_MIN;
        step();
        const auto logged = errors();
        ASSERT_EQ(logged.size(), 1u) << c.name;
        // Compares just the beginning, since an Error's text goes on after its first line.
        EXPECT_EQ(logged[0].substr(0, c.logged.size()), c.logged) << c.name;
        EXPECT_EQ(model->currentAction(), nullptr) << c.name;
        EXPECT_EQ(done, c.doneSignals) << c.name;
    }
    EXPECT_EQ(uncaught, 0) << "the pump answers for its commands' errors";

    ScriptedCommand::script = nullptr;
    // With no script the command holds its action, so a current action afterwards shows that the
    // pump still works after three failures.
    spin(2, 2);
    step();
    EXPECT_NE(model->currentAction(), nullptr);
}

TEST_F(ProcessActionCommandTest, without_a_command_or_a_default_the_action_is_logged_and_ended) {
    model->baseActionCommandId = "DefaultTableAction";  // bound to nothing here
    model->queueAction(actionAt(1, 1), 1);
    step();
    ASSERT_EQ(errors().size(), 1u);
    // The line names the fallback that could not be found, not the ActionData that was being
    // processed.
    EXPECT_EQ(errors()[0],
              "ERROR ProcessActionCommand Failed to properly process 'DefaultTableAction' Error: no command is bound under "
              "'DefaultTableAction'");
    EXPECT_EQ(model->currentAction(), nullptr);
    EXPECT_EQ(done, 1);
}

TEST_F(ProcessActionCommandTest, a_command_dispatched_outside_the_queue_still_ends_the_current_action) {
    spin(1, 1);
    step();
    ASSERT_NE(model->currentAction(), nullptr);
    // This action was never queued. The default command ends whatever the model holds as current,
    // which here is the spin, even though it was handed a different action.
    root->get<ActionCommandSignal>("DefaultAction")->dispatch(actionAt(0, 50));
    EXPECT_EQ(model->currentAction(), nullptr);
}

TEST_F(ProcessActionCommandTest, a_command_ends_an_action_only_once) {
    spin(1, 1);
    spin(2, 2);
    step();
    auto first = ScriptedCommand::running.at(0);
    first->finish();
    step();
    auto second = model->currentAction();
    ASSERT_NE(second, nullptr);
    // The model does have a current action at this point, so the command itself must remember that
    // it has already reported.
    first->finish();  // a late second call must not end the next action
    EXPECT_EQ(model->currentAction(), second);
}

TEST_F(ProcessActionCommandTest, after_clearing_the_queue_the_next_pump_takes_the_next_action_at_once) {
    spin(1, 20);
    step();
    ASSERT_NE(model->currentAction(), nullptr);
    model->clearActionQueue();
    // The last revision was 20, so without the clear a revision of 5 would be ended unrun. The
    // first spin was never finished either; the clear also has to release it as the current
    // action.
    auto older = spin(0, 5);  // below the revision that was running: the clear forgot it
    step();
    EXPECT_EQ(model->currentAction(), older);
    EXPECT_EQ(ScriptedCommand::running.size(), 2u);
}

}  // namespace
}  // namespace lumi
