/*
 * Follows a game model through its state changes and its reset, with console and action model
 * supplied by an injector. A new state is logged, stored, signalled if signals are enabled, and
 * logged once more. The reset empties the model's own fields and also returns the shared action
 * model to its starting revision, round and command, removing the listeners on its current-action
 * signals. The fixture records each state sent, so the tests can tell a stored state from an
 * announced one.
 */
#include "server/model/BaseGameModel.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "platform/inject/Injector.h"
#include "server/dataModel/spec/BaseSpec.h"
#include "server/model/ActionModel.h"
#include "src/server/support/ActionFixtures.h"
#include "src/server/support/RecordingConsoleLog.h"

using namespace lumi;
using namespace lumi::action_fixtures;
using lumi::testing::RecordingConsoleLog;

namespace {

class BaseGameModelTest : public ::testing::Test {
protected:
    BaseGameModelTest() {
        // The recording console is mapped under the ConsoleModel type the game model asks for.
        // Both mappings have to exist before injectInto, which fills the model from them.
        injector->mapInstance<ConsoleModel>(console);
        injector->mapInstance(actionModel);
        injector->injectInto(model);
        model.onStateChange().add([this](const ValueList& v) { states.push_back(v.at(0)); });
    }

    std::shared_ptr<Injector> injector = Injector::create();
    std::shared_ptr<RecordingConsoleLog> console = std::make_shared<RecordingConsoleLog>();
    std::shared_ptr<ActionModel> actionModel = std::make_shared<ActionModel>();
    BaseGameModel model;
    std::vector<Value> states;
};

}  // namespace

TEST_F(BaseGameModelTest, starts_without_a_game) {
    EXPECT_EQ(model.id, 0);
    EXPECT_EQ(model.spec, nullptr);
    EXPECT_EQ(model.revision, -1);
    EXPECT_EQ(model.state(), std::nullopt);
    EXPECT_TRUE(model.enableSignals);
    EXPECT_EQ(model.initialStop, std::nullopt);
    EXPECT_EQ(model.tablePlayer(), nullptr);
    EXPECT_EQ(model.onStateChange().name(), "onStateChange");
    EXPECT_EQ(model.onXpChange().name(), "onXpChange");
    EXPECT_EQ(model.onChipsChange().name(), "onChipsChange");
}

TEST_F(BaseGameModelTest, a_new_state_is_logged_kept_and_sent_and_an_equal_one_changes_nothing) {
    std::vector<std::string> linesAtSignal;
    std::optional<std::string> stateAtSignal;
    model.onStateChange().add([&](const ValueList&) {
        linesAtSignal = console->lines;
        stateAtSignal = model.state();
    });
    model.setState("idle");
    // Setting the state already held does nothing at all: one signal and one pair of log lines
    // remain from the first call.
    model.setState("idle");
    ASSERT_EQ(states.size(), 1u);
    EXPECT_EQ(states[0].asString().value_or(""), "idle");
    EXPECT_EQ(console->lines,
              (std::vector<std::string>{"DEBUG Model state from 'null' to 'idle'", "DEBUG Table Model state: idle"}));
    // Only the first of the two lines exists when the signal fires, while the state already reads
    // "idle". The order is therefore log, store, signal, log, and a listener can rely on reading
    // the new state.
    EXPECT_EQ(linesAtSignal, std::vector<std::string>{"DEBUG Model state from 'null' to 'idle'"});
    EXPECT_EQ(stateAtSignal, "idle");

    // Disabling signals silences only the announcement. The state is still stored and logged.
    model.enableSignals = false;
    model.setState("spinning");
    EXPECT_EQ(model.state(), "spinning");
    EXPECT_EQ(states.size(), 1u);
    EXPECT_EQ(console->lines.back(), "DEBUG Table Model state: spinning");
}

TEST_F(BaseGameModelTest, reset_forgets_the_game_and_returns_the_action_stream_to_its_first_revision) {
    // Everything below gets a value different from its default, so that each field has to be reset
    // visibly.
    model.id = 12;
    model.spec = std::make_shared<BaseSpec>();
    model.revision = 40;
    model.initialStop = std::vector<int32_t>{1, 2, 3};
    model.setState("playing");
    actionModel->queueAction(actionAt(1, 41), 1);
    actionModel->setCurrentAction(actionAt(0, 40));
    actionModel->lastActionRevision = 40;
    actionModel->lastActionRound = 7;
    actionModel->baseActionCommandId = "DefaultTableAction";
    int setHeard = 0, doneHeard = 0;
    // Starts as a real action, so the null expected later can come only from the listener having
    // run.
    std::shared_ptr<ActionData> currentWhenHeard = actionAt(0, 0);
    actionModel->onSetCurrentActionSignal().add([&](const ValueList&) {
        ++setHeard;
        currentWhenHeard = actionModel->currentAction();
    });
    actionModel->onDoneCurrentActionSignal().add([&](const ValueList&) { ++doneHeard; });
    // setState("playing") has already recorded an entry, which must not be mistaken for the one
    // sent by the reset.
    states.clear();

    model.resetGame();
    EXPECT_EQ(model.id, 0);
    EXPECT_EQ(model.spec, nullptr);
    EXPECT_EQ(model.revision, -1);
    EXPECT_EQ(model.state(), std::nullopt);
    ASSERT_EQ(states.size(), 1u);
    // Losing the state is announced as well, with a null value standing for no state.
    EXPECT_TRUE(states[0].isNull());
    EXPECT_EQ(model.initialStop, std::nullopt);
    // The listener hears the current action being set to null exactly once, so the reset has to
    // make that change before it removes the listeners.
    EXPECT_EQ(setHeard, 1);
    EXPECT_EQ(currentWhenHeard, nullptr);
    EXPECT_EQ(actionModel->currentAction(), nullptr);
    EXPECT_EQ(actionModel->lastActionRevision, INT_MIN);
    EXPECT_EQ(actionModel->lastActionRound, INT_MIN);
    EXPECT_EQ(actionModel->onSetCurrentActionSignal().numListeners(), 0u);
    EXPECT_EQ(actionModel->onDoneCurrentActionSignal().numListeners(), 0u);
    EXPECT_EQ(actionModel->baseActionCommandId, "DefaultAction");
    EXPECT_EQ(actionModel->actionQueue().length(), 1u);  // the queue stays

    // With the listeners gone, further changes of the current action reach nobody and the counts
    // stay at 1 and 0.
    actionModel->setCurrentAction(nullptr);
    actionModel->doneCurrentAction();
    EXPECT_EQ(setHeard, 1);
    EXPECT_EQ(doneHeard, 0);
}
