/*
 * Builds the machine from the embedded slot flow definition and checks it twice over: first its
 * shape, meaning the states, their classes and their transitions, then its behaviour when actions
 * are sent to the controller. A transition written with "@" pushes the state being left on the
 * return stack, and RETURN goes back to the one on top. Results are read from the action's return
 * value, the current state and the stack, and from the console and reporter of the fixture. The
 * current state and the stack outlast an action, so a test that walks several roads builds a new
 * machine for each.
 */
#include "slots/util/statemachine/SlotFlowMachineBuilder.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include "core/schedule/MiniProcessManager.h"
#include "platform/value/Object.h"
#include "slots/states/slots/SlotsBaseSpinState.h"
#include "slots/states/slots/SlotsBigWinState.h"
#include "slots/states/slots/SlotsQuickStopRequestedState.h"
#include "slots/states/slots/SlotsShowPaylinesState.h"
#include "slots/util/statemachine/SlotFlowDefinition.h"
#include "src/slots/support/SlotFlowFixture.h"

namespace lumi {
namespace {

using Kind = TransitionResult::Kind;

// SetUp builds a machine before each test, so a test starts in the initial state with an empty
// return stack and may add listeners to states without affecting the others.
class SlotFlowMachineBuilderTest : public testing::SlotFlowFixture {
protected:
    void SetUp() override { machine = buildEmbedded(); }

    // Callers give the action's name without the "@" of the definition: "bet_spin" finds the
    // transition "@bet_spin" of idle.
    TransitionResult action(const std::string& name, const Value& payload = {}) {
        return machine->controller()->action(name, payload);
    }

    std::shared_ptr<VTGStateMachine> machine;
};

TEST_F(SlotFlowMachineBuilderTest, the_embedded_definition_holds_the_22_states_of_the_slot_flow) {
    struct Row {
        const char* state;
        const std::type_info& cls;
        // In the order of the definition and with the "@" kept, since that mark tells a push from
        // a plain move.
        std::vector<std::string> transitions;
    };
    const Row rows[] = {
        {"intro", typeid(VTGState), {"idle", "continue_auto_spins", "@free_spins_intro", "@show_collection_story"}},
        {"idle", typeid(VTGState),
         {"@bet_spin", "@free_spins_intro", "@bonus_game_intro", "continue_auto_spins", "@show_paytable",
          "waiting_for_free_spins", "show_paylines", "big_win", "@tournament_ended"}},
        {"bet_spin", typeid(SlotsBaseSpinState), {"RETURN", "quick_stop_requested", "nudge", "check_award", "@tournament_ended"}},
        {"quick_stop_requested", typeid(SlotsQuickStopRequestedState), {"RETURN", "nudge", "check_award"}},
        {"nudge", typeid(VTGState), {"RETURN", "nudge_award", "check_award"}},
        {"nudge_award", typeid(VTGState), {"RETURN", "nudge", "check_award"}},
        {"check_award", typeid(VTGState), {"RETURN", "show_paylines", "big_win", "waiting_for_free_spins", "waiting_for_bonus_game"}},
        {"waiting_for_free_spins", typeid(VTGState), {"free_spins_intro"}},
        {"free_spins_intro", typeid(VTGState), {"free_spins_spin", "@tournament_ended"}},
        {"free_spins_spin", typeid(SlotsBaseSpinState),
         {"free_spins_summary", "free_spins_show_paylines", "@tournament_ended", "RETURN"}},
        {"free_spins_show_paylines", typeid(SlotsShowPaylinesState),
         {"free_spins_spin", "free_spins_summary", "@tournament_ended", "RETURN"}},
        {"free_spins_summary", typeid(VTGState), {"RETURN"}},
        {"big_win", typeid(SlotsBigWinState), {"RETURN", "bet_spin", "show_paylines", "free_spins_intro"}},
        {"show_paylines", typeid(SlotsShowPaylinesState),
         {"RETURN", "bet_spin", "waiting_for_free_spins", "waiting_for_bonus_game", "continue_auto_spins", "@show_paytable",
          "@tournament_ended"}},
        {"waiting_for_bonus_game", typeid(VTGState), {"bonus_game_intro"}},
        {"bonus_game_intro", typeid(VTGState), {"bonus_game"}},
        {"bonus_game", typeid(VTGState), {"bonus_game_summary"}},
        {"bonus_game_summary", typeid(VTGState), {"bonus_game_outro"}},
        {"bonus_game_outro", typeid(VTGState), {"RETURN", "free_spins_intro"}},
        {"continue_auto_spins", typeid(VTGState), {"@bet_spin", "idle", "@tournament_ended"}},
        {"show_paytable", typeid(VTGState), {"RETURN"}},
        {"tournament_ended", typeid(VTGState), {"RETURN"}},
    };
    // Checks the table itself. Its 22 different names, all found below, together with a state
    // count of 22 leave no room for a state that is not listed.
    ASSERT_EQ(std::size(rows), 22u);
    std::set<std::string> visited;
    // The set refuses a name it already holds, so a state visited twice fails here at once.
    machine->forAllStates([&](VTGState& s) { EXPECT_TRUE(visited.insert(s.name()).second) << s.name(); });
    EXPECT_EQ(visited.size(), 22u);
    EXPECT_EQ(machine->stateCount(), 22u);
    for (const Row& row : rows) {
        const auto state = machine->getState(row.state);
        ASSERT_TRUE(state) << row.state;
        EXPECT_EQ(typeid(*state), row.cls) << row.state;
        std::vector<std::string> actions;
        for (const auto& t : state->transitions()) {
            actions.push_back(t.action);
            // The definition writes no target that differs from its action, so the default applies
            // throughout, "@" included.
            EXPECT_EQ(t.target, t.action) << row.state << " " << t.action;
        }
        EXPECT_EQ(actions, row.transitions) << row.state;
    }
    EXPECT_EQ(machine->getState("nope"), nullptr);
    // Intro has the transition "@show_collection_story", yet the build succeeds without such a
    // state. The missing target only matters when the action is asked for.
    EXPECT_EQ(machine->getState("show_collection_story"), nullptr) << "a push that names no state";
}

TEST_F(SlotFlowMachineBuilderTest, the_machine_stands_in_intro_without_any_phase_having_fired) {
    EXPECT_EQ(machine->currentStateName(), "intro");
    // The machine is placed in its initial state and does not enter it through a transition, so
    // commands or listeners on intro's entry do not run at the start.
    EXPECT_TRUE(linesWith("[FSM] Phase:").empty());
    EXPECT_TRUE(reporter->uncaught.empty());
    EXPECT_TRUE(machine->controller()->returnStack().empty());
}

TEST_F(SlotFlowMachineBuilderTest, pushes_and_returns_walk_the_roads_of_a_spin) {
    struct Step {
        const char* action;
        const char* then;  // the current state afterwards
    };
    struct Road {
        const char* name;
        std::vector<Step> steps;
    };
    // Only pushes add to the stack. In the first road "@bet_spin" stores idle, the moves to
    // check_award and show_paylines leave it there, and RETURN pops it. In the tournament road the
    // stack holds idle and then bet_spin, so two returns are needed. In the last road idle moves
    // to show_paylines without a push, so the paytable's return ends there.
    const Road roads[] = {
        {"a paid spin from idle comes back to idle",
         {{"idle", "idle"}, {"bet_spin", "bet_spin"}, {"check_award", "check_award"}, {"show_paylines", "show_paylines"},
          {"RETURN", "idle"}}},
        {"an auto spin comes back to continue_auto_spins",
         {{"continue_auto_spins", "continue_auto_spins"}, {"bet_spin", "bet_spin"}, {"check_award", "check_award"},
          {"RETURN", "continue_auto_spins"}, {"idle", "idle"}}},
        {"a tournament's end during a spin returns to the spin, then to idle",
         {{"idle", "idle"}, {"bet_spin", "bet_spin"}, {"tournament_ended", "tournament_ended"}, {"RETURN", "bet_spin"},
          {"RETURN", "idle"}}},
        {"a quick stop and nudges stay under the spin's push",
         {{"idle", "idle"}, {"bet_spin", "bet_spin"}, {"quick_stop_requested", "quick_stop_requested"},
          {"nudge", "nudge"}, {"nudge_award", "nudge_award"}, {"RETURN", "idle"}}},
        {"free spins from idle return to idle after their summary",
         {{"idle", "idle"}, {"free_spins_intro", "free_spins_intro"}, {"free_spins_spin", "free_spins_spin"},
          {"free_spins_show_paylines", "free_spins_show_paylines"}, {"free_spins_summary", "free_spins_summary"},
          {"RETURN", "idle"}}},
        {"the paytable from the paylines returns to the paylines",
         {{"idle", "idle"}, {"show_paylines", "show_paylines"}, {"show_paytable", "show_paytable"},
          {"RETURN", "show_paylines"}}},
    };
    for (const Road& road : roads) {
        // A road starts from intro with an empty stack; what the previous road left behind would
        // change where RETURN leads.
        machine = buildEmbedded();
        for (const Step& step : road.steps) {
            // Compares the whole result, so a Done that carries a reason would fail as well.
            EXPECT_EQ(action(step.action), (TransitionResult{Kind::Done, {}})) << road.name << ": " << step.action;
            EXPECT_EQ(machine->currentStateName(), step.then) << road.name << ": " << step.action;
        }
    }
}

TEST_F(SlotFlowMachineBuilderTest, winning_auto_spins_grow_the_return_stack_only_to_its_bound) {
    action("continue_auto_spins");
    // A round pushes continue_auto_spins once, through "@bet_spin", and comes back by a plain move
    // that pops nothing. A hundred rounds therefore make a hundred pushes without a return.
    for (int spin = 0; spin < 100; ++spin) {
        ASSERT_TRUE(action("bet_spin").done());
        ASSERT_TRUE(action("check_award").done());
        ASSERT_TRUE(action("show_paylines").done());
        ASSERT_TRUE(action("continue_auto_spins").done()) << "a winning auto spin goes on without a return";
    }
    // Of the 100 pushes 64 remain: the stack stops growing there, and the actions beyond the bound
    // still succeeded in the loop.
    EXPECT_EQ(machine->controller()->returnStack().size(), 64u);
    // A push on the full stack must still work, and the return after it must find the state that
    // was just left.
    EXPECT_EQ(action("bet_spin").kind, Kind::Done);
    EXPECT_EQ(action("RETURN").kind, Kind::Done);
    EXPECT_EQ(machine->currentStateName(), "continue_auto_spins");
}

TEST_F(SlotFlowMachineBuilderTest, a_guard_that_cancels_the_spin_leaves_idle_current_and_untouched) {
    action("idle");
    auto idle = machine->getState("idle");
    std::vector<std::string> journal;
    // The call belongs to idle's own scheduler. It can run later only if the cancelled spin did
    // not tear that scheduler down.
    idle->processManager()->delayCall([&] { journal.push_back("idle's deferred call"); }, 0.5);
    idle->tearDown().add([&](const std::shared_ptr<StatePayload>&) { journal.push_back("tearDown"); });
    // Listens on idle, the state that would have been left. It receives the reason and the payload
    // given to cancel, not the payload of the action.
    idle->cancelled().add([&](const std::string& reason, const std::shared_ptr<StatePayload>& p) {
        journal.push_back("cancelled " + reason + " " + std::string(p->body().asString().value_or("?")));
    });
    // The guard belongs to the state about to be entered and is the first to see the action's
    // payload. Calling cancel from inside it stops the transition before the entered phase.
    machine->getState("bet_spin")->enteringGuard().add([&](const std::shared_ptr<StatePayload>& p) {
        EXPECT_EQ(p->body().asString(), "bet");
        machine->controller()->cancel("not_enough_chips", Value("chips"));
    });
    machine->getState("bet_spin")->entered().add([&](const std::shared_ptr<StatePayload>&) { journal.push_back("entered"); });

    EXPECT_EQ(action("bet_spin", Value("bet")), (TransitionResult{Kind::Cancelled, "not_enough_chips"}));
    EXPECT_EQ(machine->currentStateName(), "idle");
    // The transition is a push, but idle must not stay on the stack after the cancel, or a later
    // RETURN would have one step too many.
    EXPECT_TRUE(machine->controller()->returnStack().empty());
    // Moves the time to the moment the deferred call is due. The cancelled listener had run during
    // the action, so its line comes first in the journal.
    advance(0.5);
    EXPECT_EQ(journal, (std::vector<std::string>{"cancelled not_enough_chips chips", "idle's deferred call"}))
        << "no tear-down: idle keeps its scheduler";
}

TEST_F(SlotFlowMachineBuilderTest, an_impossible_action_changes_nothing_and_says_so_once) {
    struct Row {
        std::vector<std::string> before;
        const char* action;
        Kind refused;
        const char* current;
    };
    // The three ways to refuse: idle has no transition "nope"; big_win is reached from idle by a
    // plain move, so its RETURN finds an empty stack; and intro has the transition to
    // show_collection_story, but no such state exists.
    const Row rows[] = {
        {{"idle"}, "nope", Kind::NoSuchTransition, "idle"},
        {{"idle", "big_win"}, "RETURN", Kind::EmptyReturnStack, "big_win"},
        {{}, "show_collection_story", Kind::NoSuchState, "intro"},
    };
    for (const Row& row : rows) {
        machine = buildEmbedded();
        for (const auto& a : row.before) ASSERT_TRUE(action(a).done()) << a;
        // The actions that lead up to the row write lines of their own, so both records are
        // emptied just before the refused action is counted.
        console->lines.clear();
        reporter->uncaught.clear();
        EXPECT_EQ(action(row.action).kind, row.refused) << row.action;
        EXPECT_EQ(machine->currentStateName(), row.current) << row.action;
        EXPECT_EQ(console->lines.size(), 1u) << row.action << ": one logger line, no phase";
        EXPECT_EQ(reporter->uncaught.size(), 1u) << row.action << ": one error report";
    }
}

TEST_F(SlotFlowMachineBuilderTest, an_action_asked_for_from_a_phase_listener_waits_for_the_transition_under_way) {
    action("idle");
    // Declared outside the listener, which stores the result here by reference, so it can be
    // checked after the outer action has returned.
    TransitionResult inner;
    machine->getState("bet_spin")->entered().add([&](const std::shared_ptr<StatePayload>&) {
        // The inner call returns at once with Queued. The transition itself has not happened yet,
        // which the next check confirms.
        inner = action("check_award");
        EXPECT_EQ(machine->currentStateName(), "bet_spin") << "not entered half-way";
    });
    EXPECT_TRUE(action("bet_spin").done());
    EXPECT_EQ(inner.kind, Kind::Queued);
    // The queued action ran after the outer transition and within the outer call. Its caller gets
    // Done for bet_spin while the machine already stands one state further, so the result does not
    // tell the current state.
    EXPECT_EQ(machine->currentStateName(), "check_award") << "run before the outer action returned";
}

TEST_F(SlotFlowMachineBuilderTest, each_build_reads_a_fresh_copy_of_the_embedded_text) {
    const Value first = SlotFlowDefinition::parse();
    const Value second = SlotFlowDefinition::parse();
    // Both values are still alive, so different addresses mean separate objects. That matters
    // because decoding writes missing targets into the definition; a shared copy would carry them
    // over to the next build.
    EXPECT_NE(first.asObject().get(), second.asObject().get());
    EXPECT_EQ(first.asObject()->get("initial").asString(), "intro");
    EXPECT_EQ(SlotFlowDefinition::text().substr(0, 1), "{");
}

}  // namespace
}  // namespace lumi
