// The slot flow controller: leaving the machine, the action pump, the swipe, the touch
// emitter and the screen's removal.
#include <gtest/gtest.h>

#include "controls/layout/extensions/ParticleEmitterSprite.h"
#include "core/schedule/MiniProcessManager.h"
#include "core/view/ViewLayerManager.h"
#include "platform/display/Stage.h"
#include "platform/display/TouchEvent.h"
#include "platform/ui/LayoutGroup.h"
#include "server/processes/PlayBlackjack.h"
#include "server/processes/PlaySlots.h"
#include "server/processes/PlayVideoPoker.h"
#include "server/processes/ShowLobbyView.h"
#include "slots/util/statemachine/VTGState.h"
#include "src/slotscreen/support/SlotFlowBed.h"

namespace lumi::testing {
namespace {

// Every test starts from a known point: toIdle opens the flow, runs the intro and then empties the
// recorded signals and slot calls, so the exact lists compared later hold what the test itself
// caused and nothing from the opening.
class SlotsTemplateMediatorLeaveTest : public SlotFlowBed {
protected:
    void toIdle() {
        openFlow();
        ASSERT_TRUE(mediator);
        intro();
        heard.clear();
        slots->calls.clear();
    }
    // What the "hidden" layer holds, by kind; emptied afterwards, so no step runs.
    std::vector<std::string> nextSteps() {
        std::vector<std::string> steps;
        auto hidden = layers->getLayer("hidden");
        for (int i = 0; i < hidden->numChildren(); ++i) {
            auto child = hidden->getChildAt(i);
            // The casts are tried in turn and a child of another kind adds no entry, so an empty
            // result says that none of these four steps is waiting, not that the layer is empty. A
            // lobby step without a section is written as "none".
            if (auto lobby = std::dynamic_pointer_cast<ShowLobbyView>(child))
                steps.push_back("ShowLobbyView " + lobby->section().value_or("none") + " " + std::to_string(lobby->specId()));
            else if (auto slots = std::dynamic_pointer_cast<PlaySlots>(child))
                steps.push_back("PlaySlots " + std::to_string(slots->specId()) + " " + std::to_string(slots->gameId()));
            else if (std::dynamic_pointer_cast<PlayVideoPoker>(child))
                steps.push_back("PlayVideoPoker");
            else if (std::dynamic_pointer_cast<PlayBlackjack>(child))
                steps.push_back("PlayBlackjack");
        }
        // Cleared after the loop, because removing children while indexing them would shift the
        // rest and skip some. It also lets a test call this twice: the second list holds just the
        // steps added since the first.
        layers->layerRemoveChildren("hidden", 0, -1, Dispose::Yes);
        return steps;
    }
    bool gone() const { return !view->parent() && !view->stage(); }
};

TEST_F(SlotsTemplateMediatorLeaveTest, leave_signal_tears_the_screen_down_at_once_and_opens_the_lobby) {
    toIdle();
    // A table other than 0, so that the 0 expected below comes from leaving and not from the
    // starting value.
    slotsPlayer->atTable(12);
    signal("LeaveSignal")->dispatch();
    EXPECT_EQ(slots->calls, (std::vector<std::string>{"leave", "abort"})) << "no callbacks; the pump stops after";
    EXPECT_TRUE(gone());
    EXPECT_EQ(slotsPlayer->tableId(), 0u) << "left the table";
    EXPECT_EQ(bank->id, 0) << "the game reset";
    EXPECT_EQ(nextSteps(), std::vector<std::string>{"ShowLobbyView none -1"});
    std::vector<std::string> order;
    // The stop signal is filtered out, so the comparison fixes the order of the remaining signals
    // without tying the test to when the pump reports its stop.
    for (const auto& h : heard)
        if (h != "StopProcessingActions") order.push_back(h);
    EXPECT_EQ(order, (std::vector<std::string>{"LeaveSignal", "ShowSpinnerSignal", "ShowLoadingViewSignal",
                                               "RemoveBonusGameSignal"}));
}

// The name does double duty: it selects the branch in trigger and becomes the suffix of the
// generated test name, so it must keep to letters, digits and underscores. The step is the text
// nextSteps must produce.
struct DestinationCase {
    const char* name;
    std::string step;
};
class DestinationTest : public SlotsTemplateMediatorLeaveTest, public ::testing::WithParamInterface<DestinationCase> {
protected:
    // A name that matches no branch dispatches nothing, and the test then fails at the expected
    // "leave with callbacks". A new case therefore needs its branch here as well as its entry in
    // the value list.
    void trigger(const std::string& name) {
        if (name == "another_machine") goToGame->dispatch(5, 9);
        if (name == "video_poker") signal("PlayVideoPokerSignal")->dispatch(12);
        if (name == "blackjack") signal("PlayBlackjackSignal")->dispatch("Classic");
        if (name == "tournaments") signal("GoToTournamentsSignal")->dispatch();
        if (name == "a_lobby_section") goToLobby->dispatch("VIP", 3);
    }
};

TEST_P(DestinationTest, the_other_destinations_wait_for_the_leave_answer) {
    const DestinationCase& c = GetParam();
    toIdle();
    trigger(c.name);
    EXPECT_EQ(slots->calls, std::vector<std::string>{"leave with callbacks"});
    EXPECT_FALSE(gone()) << "waits for the answer";
    EXPECT_TRUE(nextSteps().empty());
    // The callback is moved out of slots before it runs, so slots no longer holds it while the
    // screen is torn down and the answer can't be given a second time by accident.
    auto success = std::exchange(slots->leaveSuccess, nullptr);
    ASSERT_TRUE(success);
    success({});
    EXPECT_TRUE(gone());
    EXPECT_EQ(nextSteps(), std::vector<std::string>{c.step});
}

// The arguments show up again in the step: dispatch(5, 9) becomes spec 5 and game 9, and
// dispatch("VIP", 3) becomes section VIP and spec 3. The tournaments signal carries no arguments,
// so its section is set on the way and the spec stays at -1.
INSTANTIATE_TEST_SUITE_P(Signals, DestinationTest,
                         ::testing::Values(DestinationCase{"another_machine", "PlaySlots 5 9"},
                                           DestinationCase{"video_poker", "PlayVideoPoker"},
                                           DestinationCase{"blackjack", "PlayBlackjack"},
                                           DestinationCase{"tournaments", "ShowLobbyView TOURNAMENTS -1"},
                                           DestinationCase{"a_lobby_section", "ShowLobbyView VIP 3"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SlotsTemplateMediatorLeaveTest, a_player_seated_at_no_game_leaves_at_once_instead_of_waiting_for_good) {
    toIdle();
    // Changed after the flow has opened, so the opening sees an ordinary game and just the leave
    // meets id 0. With no game to leave there is no answer to wait for, and the screen must be
    // gone within the dispatch itself.
    bank->id = 0;
    goToGame->dispatch(5, 9);
    EXPECT_TRUE(std::find(slots->calls.begin(), slots->calls.end(), "leave with callbacks") == slots->calls.end());
    EXPECT_TRUE(gone());
    EXPECT_EQ(nextSteps(), std::vector<std::string>{"PlaySlots 5 9"});
}

TEST_F(SlotsTemplateMediatorLeaveTest, the_pump_dispatches_one_quiet_action_step_per_frame_until_stopped) {
    toIdle();
    EXPECT_TRUE(mediator->processingActions());
    EXPECT_TRUE(bank->isPolling());
    auto step = signal("ProcessNextActionSignal");
    // The pump already runs after toIdle, so this is a second start. If it added another listener,
    // the two frames below would give four dispatches instead of two.
    mediator->startProcessingActions();
    stage->broadcastEnterFrame(0.1);
    stage->broadcastEnterFrame(0.1);
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "ProcessNextActionSignal"), 2) << "one listener only";
    EXPECT_TRUE(step->supressLog());

    bar().autoPlay = true;
    signal("StopProcessingActions")->dispatch();
    EXPECT_FALSE(mediator->processingActions());
    EXPECT_FALSE(bank->isPolling());
    EXPECT_FALSE(bar().autoPlay) << "auto play ends";
    EXPECT_EQ(slots->calls, std::vector<std::string>{"abort"});
    // One more frame after the stop: the count staying at 2 shows that the frame listener is gone,
    // not just the flag.
    stage->broadcastEnterFrame(0.1);
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "ProcessNextActionSignal"), 2);

    // The stop above ended both the pump and auto play, so both are switched on again before the
    // pause; otherwise the checks below would say nothing about what the pause does.
    signal("StartProcessingActions")->dispatch();
    bar().autoPlay = true;
    mediator->pauseProcessingActions();
    EXPECT_TRUE(bar().autoPlay) << "a pause keeps auto play";
    EXPECT_FALSE(mediator->processingActions());
}

TEST_F(SlotsTemplateMediatorLeaveTest, a_swipe_presses_the_spin_button_only_while_it_is_there_and_enabled) {
    struct Case {
        bool present, enabled;
        int presses;
    };
    toIdle();
    int presses = 0;
    bar().spinButtonSignal().add([&](const ValueList&) { ++presses; });
    for (const Case& c : {Case{true, true, 1}, Case{true, false, 0}, Case{false, true, 0}}) {
        // One listener serves all three cases, so the count starts again from 0 each time.
        // Presence and enabling are both needed: taking away either one brings the expected
        // presses from 1 to 0.
        presses = 0;
        bar().spinButtonPresent = c.present;
        bar().spinEnabled = c.enabled;
        mediator->on1FingerSwipe();
        EXPECT_EQ(presses, c.presses) << c.present << c.enabled;
    }
}

TEST_F(SlotsTemplateMediatorLeaveTest, removing_the_screen_mid_spin_tears_the_spin_down_and_destroys_the_machine) {
    toIdle();
    mediator->changeState("bet_spin", "test");
    auto spin = mediator->machine()->getState("bet_spin");
    int tearDowns = 0;
    // The listener sits on the state's own tear-down signal, so the count of 1 shows that the
    // removal goes through the running state once, and does not merely drop the machine around it.
    spin->tearDown().add([&](const std::shared_ptr<StatePayload>&) { ++tearDowns; });
    bool late = false;
    // Two traps share one flag: a delayed call in the state's process manager and a listener in
    // its listener manager. Whichever of them outlives the state sets late, once the signal is
    // dispatched or the frames have run.
    spin->processManager()->delayCall([&] { late = true; }, 0.2);
    auto answer = std::make_shared<BaseSignal>("answer");
    spin->listenerManager().addSignalListener(*answer, [&](const ValueList&) { late = true; });
    // Held here so that the machine can still be asked whether it was destroyed after the view and
    // its mediator have let go of it.
    auto machine = mediator->machine();
    view->removeFromParent(Dispose::Yes);
    EXPECT_EQ(tearDowns, 1);
    EXPECT_TRUE(machine->destroyed());
    answer->dispatch();
    frame(4);
    EXPECT_FALSE(late) << "no listener, no delayed call survives";
}

// An emitter without particles (it never plays) that notes its starts and stops.
class NotingEmitter : public ParticleEmitterSprite {
public:
    void start(double) override { calls.push_back("start"); }
    void stop(bool) override { calls.push_back("stop"); }
    std::vector<std::string> calls;
};

// A screen with a touch emitter.
class TouchScreen : public SlotsTemplateView {
public:
    using SlotsTemplateView::SlotsTemplateView;
    std::shared_ptr<ParticleEmitterSprite> createParticleTouch() override {
        // Kept under its own type as well as returned, because the test needs the recorded calls,
        // which the base pointer doesn't offer.
        emitter = std::make_shared<NotingEmitter>();
        return emitter;
    }
    std::shared_ptr<NotingEmitter> emitter;
};

TEST_F(SlotsTemplateMediatorLeaveTest, the_touch_emitter_follows_the_first_touch_and_plays_only_while_visible) {
    // The mapping and the new view must be in place before openFlow, which gives the screen its
    // mediator. toIdle isn't used here, since it would run the intro and skip the hidden phase
    // that is checked first.
    mediatorMap.map<TouchScreen, SlotsTemplateMediator>();
    auto screen = std::make_shared<TouchScreen>(SPEC_ID, THEME, std::vector<int32_t>{});
    view = screen;
    openFlow();
    auto emitter = screen->emitter;
    ASSERT_TRUE(mediator);
    ASSERT_EQ(mediator->touchEmitter(), emitter);
    EXPECT_FALSE(emitter->visible()) << "hidden until the intro";
    // This single stop from the setup is the 1 that the size check below still expects after a
    // touch on the hidden emitter.
    EXPECT_EQ(emitter->calls, std::vector<std::string>{"stop"});
    auto touch = [&](TouchPhase phase, double x) {
        // The touch keeps the same id and a fixed y of 20, so x tells the touches apart and y
        // shows that both coordinates are followed.
        TouchEvent e({Touch(1, phase, Point{x, 20})});
        stage->dispatchEvent(e);
    };
    touch(TouchPhase::Began, 5);
    EXPECT_EQ(emitter->x(), 5) << "moved while hidden";
    EXPECT_EQ(emitter->calls.size(), 1u) << "not started while hidden";
    intro();
    EXPECT_TRUE(emitter->visible());
    emitter->calls.clear();
    for (auto phase : {TouchPhase::Began, TouchPhase::Moved, TouchPhase::Stationary, TouchPhase::Ended}) touch(phase, 7);
    EXPECT_EQ(emitter->y(), 20);
    EXPECT_EQ(emitter->calls, (std::vector<std::string>{"start", "start", "start", "stop"}))
        << "moved and stationary start it only when not playing, and it never plays here";
}

TEST_F(SlotsTemplateMediatorLeaveTest, the_balance_shows_at_once_after_the_layout_and_follows_every_change) {
    slotsPlayer->setChips(5000);
    openFlow();
    // Read without a frame in between, so the first balance must be set directly. The later change
    // to 4900 is given 30 frames to arrive.
    EXPECT_EQ(view->shownBalance(), 5000);
    slotsPlayer->setChips(4900);
    frame(30);
    EXPECT_EQ(view->shownBalance(), 4900);
}

}  // namespace
}  // namespace lumi::testing
