// Paid spins of the demo machine on the local game server: ten spins landing on the server's
// stops with the server's balance, an answer held past the spin time, a quick stop, auto play,
// a scripted nudge walk and a failed spin's way out to the lobby, with the requests in order.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/signals/BaseSignal.h"
#include "core/view/ViewLayerManager.h"
#include "lobby/view/lobby/LobbyView.h"
#include "platform/ui/Button.h"
#include "screen/view/MessageBoxView.h"
#include "server/model/VTGSlotsPlayerModel.h"
#include "slots/dataModel/slots/SlotsBetResponse.h"
#include "slots/util/ReelEngine.h"
#include "platform/statemachine/StatePayload.h"
#include "slots/util/statemachine/VTGStateMachine.h"
#include "SlotScreenRun.h"

namespace lumi::testing {
namespace {

// Each test starts signed in, rich in chips and idle at the demo machine, and then drives the real
// flow controller through the bar's button or signals. The spinOnce() here presses the button and
// so hides the inherited one, in which the test itself sends the bet and stops the reels. Progress
// is read in two places: currentState() for the flow and the server's log for the requests.
class SlotSpinEndToEndTest : public SlotScreenRun {
protected:
    void SetUp() override {
        SlotScreenRun::SetUp();
        signIn();
        // The chips are set by user id, which is empty until signIn() has finished.
        control("player", {{"userId", userId()}, {"chips", "10000000"}});
        // The mark is taken before the play step, so the log from here on covers the whole stay at
        // the machine.
        seated = server->log().size();
        playDemoMachine();
        frames(40);  // the intro's fade-in
    }
    std::shared_ptr<ReelEngine> engine() { return slotScreen()->reelEngine(); }
    // True in every state but spinning, which includes the rest before a spin; a caller has to see
    // bet_spin first.
    bool landing() { return engine()->reelState() != ReelEngine::STATE_SPINNING; }
    // The text carries no status code, so a request counts whatever its answer was.
    std::size_t spins() { return count(server->log(), "POST /slots/dospin", seated); }
    void pressSpin() { tap(*bar()->spinButton()); }
    // A press in idle, then frames until the spin has come back to idle.
    void spinOnce() {
        const std::size_t before = spins();
        pressSpin();
        ASSERT_TRUE(runUntil([&] { return currentState() == "bet_spin"; })) << currentState();
        ASSERT_TRUE(runUntil([&] { return currentState() == "idle"; })) << currentState();
        EXPECT_EQ(spins(), before + 1) << joined(server->log());
    }
    // The first message box in the popup layer; null while the layer is missing or holds none, so
    // a wait can poll it before the box exists.
    std::shared_ptr<MessageBoxView> messageBox() {
        auto popup = injector().get<ViewLayerManager>()->getLayer("popup");
        for (int i = 0; popup && i < popup->numChildren(); ++i) {
            if (auto box = std::dynamic_pointer_cast<MessageBoxView>(popup->getChildAt(i))) return box;
        }
        return nullptr;
    }
    bool lobbyShown() {
        auto game = injector().get<ViewLayerManager>()->getLayer("game");
        for (int i = 0; game && i < game->numChildren(); ++i) {
            if (std::dynamic_pointer_cast<LobbyView>(game->getChildAt(i))) return true;
        }
        return false;
    }
    // Log size before seating: where spins() and the search for the spin request begin.
    std::size_t seated = 0;
};

TEST_F(SlotSpinEndToEndTest, ten_paid_spins_land_on_the_servers_stops_and_show_the_servers_balance) {
    auto player = injector().get<VTGSlotsPlayerModel>();
    for (int spin = 1; spin <= 10; ++spin) {
        SCOPED_TRACE(spin);
        const std::size_t before = spins();
        pressSpin();
        // The flow is still idle just after the press, so waiting for idle alone could end before
        // the spin began.
        ASSERT_TRUE(runUntil([&] { return currentState() == "bet_spin"; })) << currentState();
        if (spin == 1) {
            frames(5);
            savePng("slot-spin-spinning.png");
        }
        ASSERT_TRUE(runUntil([&] { return currentState() == "idle"; })) << currentState();
        EXPECT_EQ(spins(), before + 1) << "one request per spin";
        auto answer = flow()->spinResponse();
        ASSERT_TRUE(answer);
        // An answer without stops is compared as an empty list, so it fails against reels that
        // have stops.
        EXPECT_EQ(engine()->stops(), answer->stops.value_or(std::vector<int32_t>{}));
        // The model and the shown balance are checked apart: one could follow the server while the
        // other lags behind.
        EXPECT_EQ(player->tableBalance(), answer->endingChips);
        EXPECT_EQ(slotScreen()->shownBalance(), answer->endingChips);
        if (spin == 1) savePng("slot-spin-landed.png");
    }
    EXPECT_EQ(spins(), 10u);
}

TEST_F(SlotSpinEndToEndTest, an_answer_held_until_2_3_s_lands_the_reels_at_the_2_5_s_attempt) {
    // The hold has to be in place before the press, or the request could be answered at once.
    control("fault", {{"path", "slots/dospin"}, {"hold", "true"}, {"times", "1"}});
    pressSpin();
    ASSERT_TRUE(runUntil([&] { return currentState() == "bet_spin"; }));
    // Time is counted in frames of the fixed step, from the moment bet_spin is seen, so the result
    // does not depend on how fast the test runs.
    const double step = game->config().fixedStep;
    int frameCount = 0;
    bool released = false;
    ASSERT_TRUE(runUntil([&] { return landing(); },
                         [&] {
                             ++frameCount;
                             // The answer is let go once, on the first frame at or past 2.3 s. The
                             // reels are then expected at 2.5 s, with one step allowed before it
                             // and two after it.
                             if (!released && frameCount * step >= 2.3) {
                                 released = true;
                                 control("release", {{"path", "slots/dospin"}});
                             }
                         }));
    const double landedAt = frameCount * step;
    EXPECT_GE(landedAt, 2.5 - step) << "not before the attempt after the answer";
    EXPECT_LE(landedAt, 2.5 + 2 * step);
    ASSERT_TRUE(runUntil([&] { return currentState() == "idle"; })) << currentState();
    EXPECT_EQ(spins(), 1u);
}

TEST_F(SlotSpinEndToEndTest, a_press_after_the_answer_stops_every_reel_at_once) {
    pressSpin();
    // The second press must find the answer already in; the case of a press before it is not
    // covered here.
    ASSERT_TRUE(runUntil([&] { return flow()->spinResponse() != nullptr; }));
    frames(2);
    pressSpin();
    ASSERT_TRUE(runUntil([&] { return currentState() != "bet_spin"; })) << currentState();
    int frameCount = 0;
    // The count starts when bet_spin has been left, so the limit of 1 s below covers the landing
    // alone and not the wait for the answer.
    ASSERT_TRUE(runUntil([&] { return currentState() == "idle"; }, [&] { ++frameCount; })) << currentState();
    EXPECT_LT(frameCount * game->config().fixedStep, 1.0) << "no reel lands one by one";
    EXPECT_EQ(engine()->stops(), flow()->spinResponse()->stops.value_or(std::vector<int32_t>{}));
    // The second press stopped the running spin and sent no bet of its own.
    EXPECT_EQ(spins(), 1u);
}

TEST_F(SlotSpinEndToEndTest, auto_play_spins_five_times_and_the_stop_button_ends_it_in_idle) {
    // The signal is dispatched directly, in place of holding the button down for a long press.
    bar()->spinLongPressSignal().dispatch();
    // The request is logged as the fifth spin starts, so the stop below arrives while that spin is
    // still under way.
    ASSERT_TRUE(runUntil([&] { return spins() >= 5; })) << joined(server->log());
    bar()->autoplayStopSignal().dispatch();
    EXPECT_FALSE(bar()->autoPlayEnabled());
    ASSERT_TRUE(runUntil([&] { return currentState() == "idle"; })) << currentState();
    // Idle is also passed between automatic spins; the extra frames give a sixth request time to
    // show up if the loop were still running.
    frames(30);
    EXPECT_EQ(spins(), 5u) << "the stop ends the loop after the spin under way";
    savePng("slot-spin-autoplay-stopped.png");
}

TEST_F(SlotSpinEndToEndTest, a_scripted_two_step_nudge_walks_its_steps_and_shows_the_steps_win) {
    // Two steps are scripted: the first nudges reel 1 by one and carries a win of 800, the second
    // moves nothing and has no outcomes.
    control("script", {{"userId", userId()},
                       {"specId", std::to_string(DEMO_MACHINE)},
                       {"nudges", R"([{"nudges": [0, 1, 0, 0, 0], "outcomes": [{"outcome": "win", "payout": 800,
                                       "payline": [1, 1, 1, 1, 1]}]},
                                     {"nudges": [0, 0, 0, 0, 0]}])"}});
    // The steps' win rests in the paylines state until the next press.
    int awardChecks = 0;
    // Connected before the press, so that no entry is missed.
    flow()->machine()->getState("check_award")->entered().add([&](const std::shared_ptr<StatePayload>&) { ++awardChecks; });
    std::vector<std::string> walk;
    // Notes a state only when it differs from the last one noted, so staying in a state for many
    // frames adds one entry. It samples once per frame: a state entered and left within a single
    // frame never appears in the walk.
    auto note = [&] {
        const std::string now = currentState();
        if (walk.empty() || walk.back() != now) walk.push_back(now);
    };
    bool shot = false;
    pressSpin();
    ASSERT_TRUE(runUntil([&] { return !walk.empty() && walk.back() == "show_paylines"; },
                         [&] {
                             // Noted before the picture is taken, because the ten frames run below
                             // pass without a note.
                             note();
                             if (!shot && currentState() == "nudge_award") {
                                 shot = true;
                                 frames(10);
                                 savePng("slot-spin-nudge-award.png");
                             }
                         }))
        << joined(walk);
    // The award check moves on within its first frame: its entry is counted apart.
    const std::vector<std::string> expected = {"bet_spin", "nudge", "nudge_award", "nudge", "nudge_award", "nudge",
                                               "show_paylines"};
    // Two steps give two visits to nudge_award but three to nudge: after the second award the flow
    // enters nudge once more and goes on to the paylines from there.
    EXPECT_EQ(walk, expected) << joined(walk);
    EXPECT_EQ(awardChecks, 1);
    EXPECT_EQ(flow()->spinResponse()->nudgeOutcomes.size(), 2u);
    EXPECT_EQ(spins(), 1u);
}

TEST_F(SlotSpinEndToEndTest, a_spin_answered_fail_shows_the_spin_error_and_ok_leaves_for_the_lobby) {
    auto player = injector().get<VTGSlotsPlayerModel>();
    // Read before the press, as the balance the failed spin must leave behind.
    const double before = player->tableBalance();
    control("fault", {{"path", "slots/dospin"}, {"fail", "Boom"}, {"times", "1"}});
    pressSpin();
    ASSERT_TRUE(runUntil([&] { return messageBox() && messageBox()->visible(); })) << joined(server->log());
    frames(20);
    EXPECT_EQ(player->tableBalance(), before) << "the bet given back";
    savePng("slot-spin-error.png");
    // A box of one button shows it as its third.
    ASSERT_TRUE(messageBox()->messageButton3());
    tap(*messageBox()->messageButton3());
    // Both are required: the slot screen gone from the game layer and the lobby present in it.
    ASSERT_TRUE(runUntil([&] { return !slotScreen() && lobbyShown(); })) << joined(server->log());
    frames(30);
    savePng("slot-spin-error-lobby.png");
    const std::size_t spin = lineOf("POST /slots/dospin", seated);
    // The search starts at the spin's line, so a leave logged earlier cannot match.
    const std::size_t leave = lineOf("POST /slots/leave 200", spin);
    // lineOf() gives the log's size when it finds nothing. With no spin in the log both indices
    // would be that size and this check would fail; the next one demands that the leave was really
    // found.
    EXPECT_LT(spin, leave) << joined(server->log());
    EXPECT_LT(leave, server->log().size()) << joined(server->log());
    EXPECT_EQ(spins(), 1u) << "no spin request sent twice";
}

}  // namespace
}  // namespace lumi::testing
