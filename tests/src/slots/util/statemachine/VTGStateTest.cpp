/*
 * Runs a small slot-flow machine to check what its states own: a scheduler, listener records,
 * post-entered callbacks and the fields their classes keep for one visit. The fixture builds the
 * machine from one definition before each test, and the tests drive it with named actions.
 * Callbacks append to a shared journal, so both their order and their absence can be compared.
 * Time moves only when a test advances it, which lets a test leave a state while its calls are
 * still pending. Later tests cover the lifetime rules: two machines with the same names,
 * destruction, and a state made with no main scheduler.
 */
#include "slots/util/statemachine/VTGState.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/schedule/MiniProcessManager.h"
#include "platform/signal/Signal.h"
#include "platform/tween/TweenClock.h"
#include "slots/dataModel/slots/SlotsBetResponse.h"
#include "slots/states/slots/SlotsBaseSpinState.h"
#include "slots/states/slots/SlotsBigWinState.h"
#include "src/slots/support/SlotFlowFixture.h"

namespace lumi {
namespace {

// Two states of the slot flow with the classes that keep per-visit data: "idle" (plain)
// pushes "bet_spin" (a spin state), which goes on to "big_win" and returns from there.
constexpr std::string_view kDefinition = R"({"initial": "idle", "states": [
    {"name": "idle", "transitions": [{"action": "@bet_spin"}]},
    {"name": "bet_spin", "_type": "states.slots.SlotsBaseSpinState", "transitions": [{"action": "big_win"}]},
    {"name": "big_win", "_type": "states.slots.SlotsBigWinState", "transitions": [{"action": "RETURN"}]}]})";

class VTGStateTest : public testing::SlotFlowFixture {
protected:
    void SetUp() override { machine = build(kDefinition); }

    TransitionResult action(const std::string& name) { return machine->controller()->action(name); }

    // Moves apart from the fixture's advance(), so a test that needs both tweens and scheduled
    // calls to progress has to advance each clock.
    TweenClock tweens;
    std::shared_ptr<VTGStateMachine> machine;
    std::vector<std::string> journal;
};

TEST_F(VTGStateTest, leaving_a_state_completes_its_tweens_and_drops_its_calls_and_listeners) {
    action("bet_spin");
    auto spin = machine->getState("bet_spin");
    ASSERT_TRUE(spin);
    auto tween = tweens.interval(10.0);
    tween->setCallback(TweenEvent::Complete, [this](Animation&, const ValueList&) { journal.push_back("tween done"); });
    // The tween lasts ten seconds and its clock has not moved when the state is left, so a
    // completion seen then can only come from the leaving itself.
    spin->processManager()->addTween("reels", tween);
    spin->processManager()->delayCall([this] { journal.push_back("deferred change"); }, 0.5);
    spin->processManager()->timedCall([this] { journal.push_back("timed"); }, 0.25);
    Signal<int> paytable;
    spin->listenerManager().addSignalListener(paytable, [this](int) { journal.push_back("paytable"); });
    // One dispatch before leaving proves that the listener was connected; without it the silence
    // after the second dispatch would prove nothing.
    paytable.dispatch(1);
    EXPECT_EQ(journal, std::vector<std::string>{"paytable"});

    action("big_win");
    EXPECT_EQ(journal, (std::vector<std::string>{"paytable", "tween done"})) << "completed with its callback";
    EXPECT_TRUE(tween->killed());
    paytable.dispatch(2);
    advance(1.0);
    // Both clocks pass what was pending: 1.0 is beyond the 0.5 delay and several 0.25 intervals,
    // and 10.0 is the whole tween. A surviving call or a second completion would add a line to the
    // journal.
    tweens.advance(10.0);
    EXPECT_EQ(journal, (std::vector<std::string>{"paytable", "tween done"}))
        << "no delayed or timed call runs, no listener hears, after the state is left";
    EXPECT_EQ(spin->listenerManager().signalRecordCount(), 0u);
    EXPECT_FALSE(spin->processManager()->hasAnimation("reels"));

    // The scheduler serves the next visit.
    action("RETURN");
    // The return leads to idle, the state whose transition allows bet_spin again. The test keeps
    // using its old pointer, so the same state object and scheduler must work after having been
    // emptied.
    action("bet_spin");
    spin->processManager()->delayCall([this] { journal.push_back("next visit"); }, 0.5);
    advance(0.5);
    EXPECT_EQ(journal.back(), "next visit");
}

TEST_F(VTGStateTest, a_scheduler_runs_on_the_main_clock_under_its_state_name_while_the_state_is_current) {
    action("bet_spin");
    auto spin = machine->getState("bet_spin");
    EXPECT_EQ(scheduler->getMiniProcessManager("bet_spin"), spin->processManager());
    // The current state is bet_spin by now, yet idle is still found by name: a scheduler is
    // registered along with the machine, not for the length of a visit.
    EXPECT_EQ(scheduler->getMiniProcessManager("idle"), machine->getState("idle")->processManager());
    spin->processManager()->delayCall([this] { journal.push_back("ran"); }, 0.5);
    advance(0.25);
    EXPECT_TRUE(journal.empty());
    // 0.25 + 0.25 reaches the 0.5 delay exactly, and the call is due at that moment, not after it.
    advance(0.25);
    EXPECT_EQ(journal, std::vector<std::string>{"ran"});
}

TEST_F(VTGStateTest, leaving_clears_what_the_state_classes_keep_for_one_visit) {
    action("bet_spin");
    auto spin = std::dynamic_pointer_cast<SlotsBaseSpinState>(machine->getState("bet_spin"));
    ASSERT_TRUE(spin);
    auto answer = std::make_shared<SlotsBetResponse>();
    answer->reelSetName = "BET";
    // The test keeps its own pointer to the answer, so it can still look inside after the state
    // has dropped its one and tell disposal from a mere release.
    spin->spinResponse = answer;
    spin->spinServiceCallFunction = [] {};
    action("big_win");
    EXPECT_EQ(spin->spinResponse, nullptr);
    EXPECT_EQ(answer->reelSetName, "") << "the answer is disposed, not only let go";
    EXPECT_TRUE(spin->spinServiceCallFunction) << "set by the flow on each entry; not per-visit data";

    auto bigWin = std::dynamic_pointer_cast<SlotsBigWinState>(machine->getState("big_win"));
    ASSERT_TRUE(bigWin);
    // Values other than the defaults, so that the reset on leaving can be seen. The handler set
    // with them must survive the same reset.
    bigWin->feedAmount = 250000;
    bigWin->openGraphObject = Value("share");
    bigWin->highlightOutcomesHandler = [] {};
    action("RETURN");
    EXPECT_EQ(bigWin->feedAmount, 0);
    EXPECT_TRUE(bigWin->openGraphObject.isNullish());
    EXPECT_TRUE(bigWin->highlightOutcomesHandler) << "set once at set-up";
}

TEST_F(VTGStateTest, post_entered_callbacks_run_on_every_entry_in_order_before_later_entered_listeners) {
    auto spin = machine->getState("bet_spin");
    // Registered before the two callbacks below but expected after them: the order comes from the
    // kind of hook, not from when it was added.
    spin->entered().add([this](const std::shared_ptr<StatePayload>&) { journal.push_back("handler"); });
    spin->postEnteredCallbacks().push_back([this](VTGState& s) { journal.push_back("first " + s.name()); });
    // The list holds two callbacks only during the first entry, so the third is added once. It
    // grows the list that is being run, which the run must survive without picking up the
    // newcomer: the first entry journals two callbacks, the next one three.
    spin->postEnteredCallbacks().push_back([this, spin](VTGState& s) {
        journal.push_back("second " + s.name());
        // Added while running: from the next entry on.
        if (spin->postEnteredCallbacks().size() == 2) spin->postEnteredCallbacks().push_back([this](VTGState&) {
            journal.push_back("third");
        });
    });
    action("bet_spin");
    EXPECT_EQ(journal, (std::vector<std::string>{"first bet_spin", "second bet_spin", "handler"}));
    journal.clear();
    action("big_win");
    EXPECT_TRUE(journal.empty()) << "not on leaving";
    action("RETURN");
    action("bet_spin");
    EXPECT_EQ(journal, (std::vector<std::string>{"first bet_spin", "second bet_spin", "third", "handler"}));
}

TEST_F(VTGStateTest, a_second_machine_takes_the_scheduler_names_and_the_first_ones_schedulers_die) {
    auto firstIdle = machine->getState("idle");
    firstIdle->processManager()->delayCall([this] { journal.push_back("first machine"); }, 0.5);
    auto second = build(kDefinition);
    // Building the second machine registers the same three names, in the order of the definition.
    // Each clash is reported as an error, and the newer scheduler then takes the name.
    EXPECT_EQ(linesWith("Duplicate mini process manager: "),
              (std::vector<std::string>{"ERROR Duplicate mini process manager: idle",
                                        "ERROR Duplicate mini process manager: bet_spin",
                                        "ERROR Duplicate mini process manager: big_win"}));
    EXPECT_EQ(scheduler->getMiniProcessManager("idle"), second->getState("idle")->processManager());
    // The first machine's call was due at 0.5, so 1.0 would have run it had its scheduler only
    // lost its name.
    advance(1.0);
    EXPECT_TRUE(journal.empty()) << "the first machine's scheduler was purged";

    // Destroying the first machine leaves the second one's schedulers alone.
    machine->destroy();
    machine.reset();
    second->getState("idle")->processManager()->delayCall([this] { journal.push_back("second machine"); }, 0.5);
    advance(0.5);
    EXPECT_EQ(journal, std::vector<std::string>{"second machine"});
    // Both machines used this name, so removal has to match the scheduler as well; by name alone,
    // the first machine's end would have taken out the second one's entry.
    EXPECT_EQ(scheduler->getMiniProcessManager("idle"), second->getState("idle")->processManager());
}

TEST_F(VTGStateTest, destroying_the_machine_kills_every_state_scheduler) {
    auto idle = machine->getState("idle");
    idle->processManager()->delayCall([this] { journal.push_back("late"); }, 0.5);
    machine->destroy();
    // Two of these states were never entered; their schedulers exist from the build on and have to
    // go too.
    for (const char* name : {"idle", "bet_spin", "big_win"}) EXPECT_EQ(scheduler->getMiniProcessManager(name), nullptr) << name;
    advance(1.0);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(idle->entered().numListeners(), 0u) << "the library's destruction ran too";
}

TEST_F(VTGStateTest, a_destroyed_machine_lets_go_of_states_that_their_own_callbacks_and_listeners_hold) {
    Signal<int> paytable;
    std::weak_ptr<VTGState> spinLeft;
    std::weak_ptr<VTGState> idleLeft;
    {
        // The inner block ends the test's own strong pointers, so that at the checks below nothing
        // but a leftover cycle could keep a state alive.
        auto spin = machine->getState("bet_spin");
        auto idle = machine->getState("idle");
        // The state owns the list and the callback owns the state. Reference counting cannot end
        // such a loop, so destroying the machine has to empty the list.
        spin->postEnteredCallbacks().push_back([spin](VTGState&) {});
        // The same loop through a listener record. The signal outlives the machine, so the record
        // must also be taken off the signal, which the listener count at the end shows.
        idle->listenerManager().addSignalListener(paytable, [idle](int) {});
        spinLeft = spin;
        idleLeft = idle;
    }
    machine->destroy();
    machine.reset();
    EXPECT_TRUE(spinLeft.expired()) << "a post-entered callback kept its state alive";
    EXPECT_TRUE(idleLeft.expired()) << "a listener record kept its state alive";
    EXPECT_EQ(paytable.numListeners(), 0u);
}

TEST_F(VTGStateTest, a_state_made_without_a_main_scheduler_keeps_one_of_its_own) {
    scheduler.reset();
    ASSERT_EQ(ProcessManager::instance(), nullptr);
    VTGState alone("alone");
    ASSERT_TRUE(alone.processManager());
    bool ran = false;
    alone.processManager()->delayCall([&] { ran = true; }, 0);
    // With no main scheduler there is nothing to drive this one, so it is advanced by hand.
    alone.processManager()->advanceTime(0.1);
    EXPECT_TRUE(ran);
}

}  // namespace
}  // namespace lumi
