// A big win of the demo machine on the local game server: the scripted answer's award check,
// the big-win state and the payout frame showing the "Big" skin, its dismissal by touch and by
// itself under auto play, a progressive jackpot's frame, and the rating prompt that a big win
// at a prompting count brings up.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "core/signals/BaseSignal.h"
#include "platform/display/Quad.h"
#include "platform/statemachine/StatePayload.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "server/dataModel/RateAppPendingAward.h"
#include "server/model/VTGSlotsPlayerModel.h"
#include "slots/util/statemachine/VTGStateMachine.h"
#include "slotscreen/view/slots/SlotsTemplatePayoutFrameView.h"
#include "SlotScreenRun.h"

namespace lumi::testing {
namespace {

using Clock = std::chrono::steady_clock;

// The demo bar bets 200 a line, 4,000 a spin: 15 x the bet.
constexpr const char* kBigWin = R"([{"outcome": "win", "payout": 60000, "payline": [1, 1, 1, 1, 1]}])";

class SlotBigWinEndToEndTest : public SlotScreenRun {
protected:
    void SetUp() override {
        SlotScreenRun::SetUp();
        playDemoMachineRich();
        finished_ = injector().get<BaseSignal>("SlotsPayoutFrameFinishedSignal")->add([this](const ValueList&) {
            ++finished;
        });
        if (auto f = frame()) {
            shown_ = f->frameShown().add([this](const ValueList&) {
                shownAt = Clock::now();
                ++shows;
            });
        }
    }
    void TearDown() override {
        finished_.disconnect();
        shown_.disconnect();
        SlotScreenRun::TearDown();
    }
    std::shared_ptr<SlotsTemplatePayoutFrameView> frame() {
        auto screen = slotScreen();
        return screen ? screen->payoutView() : nullptr;
    }
    bool frameShowing() {
        auto f = frame();
        auto popup = f ? f->getControl("popup") : nullptr;
        return popup && popup->visible();
    }
    // Frames at the normal pace until that long after the frame was shown, on the wall clock
    // that the frame's dismissal reads.
    void untilShownFor(double seconds) {
        const auto due = shownAt + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
        runUntil([&] { return Clock::now() >= due; });
    }
    // A spin of the bar, its answer scripted; frames until the frame shows.
    void spinUntilTheFrameShows(const char* outcomes) {
        scriptSpin({{"outcomes", outcomes}});
        tap(*bar()->spinButton());
        ASSERT_TRUE(runUntil([&] { return shows > 0; })) << currentState();
    }
    void touchTheFrame() {
        ASSERT_TRUE(frame() && frame()->touchArea());
        tap(*frame()->touchArea());
        runFrames(1);
    }
    // The frame dismissed by a touch 3 s after its show, until the flow is back in idle.
    void dismissIntoIdle() {
        untilShownFor(3);
        touchTheFrame();
        ASSERT_TRUE(runUntil([&] { return finished > 0; })) << currentState();
        EXPECT_FALSE(frameShowing());
        ASSERT_TRUE(runUntil([&] { return currentState() == "idle"; })) << currentState();
    }
    std::shared_ptr<BaseLayoutView> ratingPopUp() { return bar() ? bar()->rateAppView() : nullptr; }
    // A big win at the prompting count of the defaults (3): the server has the player at 2,
    // with a rating award in the inbox; frames until the frame is dismissed and the queued
    // "RateUs" has come up and played its show. The log's size before the dismissal.
    std::size_t untilRatingPopUp() {
        control("player", {{"userId", userId()}, {"bigWins", "2"}});
        control("reward", {{"userId", userId()}, {"chips", "500"}});
        auto player = injector().get<VTGSlotsPlayerModel>();
        // An answer already on its way may carry the figures from before the control.
        refreshPlayerData();
        EXPECT_TRUE(runUntil([&] { return player->bigWins == 2 && ratingAward(); })) << player->bigWins;
        auto popUp = ratingPopUp();
        EXPECT_TRUE(popUp && popUp->isLoaded());
        if (!popUp) return 0;
        EXPECT_FALSE(popUp->visible());
        spinUntilTheFrameShows(kBigWin);
        if (HasFatalFailure()) return 0;
        EXPECT_EQ(player->bigWins, 3);
        const std::size_t before = server->log().size();
        dismissIntoIdle();
        if (HasFatalFailure()) return before;
        EXPECT_TRUE(runUntil([&] { return popUp->visible(); })) << "the queued \"RateUs\" came up";
        play(0.5);  // its show animation
        return before;
    }
    bool ratingAward() {
        auto player = injector().get<VTGSlotsPlayerModel>();
        if (!player->pendingRewards) return false;
        for (const auto& reward : *player->pendingRewards)
            if (std::dynamic_pointer_cast<RateAppPendingAward>(reward)) return true;
        return false;
    }

    int finished = 0;
    int shows = 0;
    Clock::time_point shownAt;

private:
    Connection finished_;
    Connection shown_;
};

TEST_F(SlotBigWinEndToEndTest, fifteen_times_the_bet_goes_to_the_big_win_and_shows_the_big_frame) {
    control("script", {{"userId", userId()}, {"specId", std::to_string(DEMO_MACHINE)}, {"outcomes", kBigWin}});
    int awardChecks = 0;
    flow()->machine()->getState("check_award")->entered().add([&](const std::shared_ptr<StatePayload>&) { ++awardChecks; });
    tap(*bar()->spinButton());
    ASSERT_TRUE(runUntil([&] { return currentState() == "big_win"; })) << currentState();
    EXPECT_EQ(awardChecks, 1);
    play(1.5);
    auto frame = slotScreen()->payoutView();
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->winAmount(), 60000);
    EXPECT_EQ(frame->bigWinSkin(), "Big");
    EXPECT_EQ(injector().get<VTGSlotsPlayerModel>()->bigWins, 1);
    EXPECT_EQ(currentState(), "big_win") << "until the frame is dismissed";
    expectMatchesGolden(savePng("slot-big-win.png"), "app/slotscreen/golden/slot-big-win.png");
}

TEST_F(SlotBigWinEndToEndTest, twenty_five_times_the_bet_is_a_huge_win_on_the_demo_machine) {
    // Its type line is 10 x the bet (no threshold set) and "Huge" begins at twice that.
    spinUntilTheFrameShows(R"([{"outcome": "win", "payout": 100000, "payline": [1, 1, 1, 1, 1]}])");
    EXPECT_EQ(frame()->bigWinSkin(), "Huge");
    EXPECT_EQ(frame()->winAmount(), 100000);
    dismissIntoIdle();
}

TEST_F(SlotBigWinEndToEndTest, a_touch_at_one_second_is_ignored_and_one_at_three_dismisses_back_to_idle) {
    spinUntilTheFrameShows(kBigWin);
    EXPECT_EQ(currentState(), "big_win");
    untilShownFor(1);
    touchTheFrame();
    play(0.5);
    EXPECT_TRUE(frameShowing()) << "too early: ignored";
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(currentState(), "big_win");

    dismissIntoIdle();
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(shows, 1);
    EXPECT_EQ(count(server->log(), "POST /slots/dospin 200"), 1u);
}

TEST_F(SlotBigWinEndToEndTest, under_auto_play_the_frame_closes_itself_three_seconds_after_it_shows) {
    scriptSpin({{"outcomes", kBigWin}});
    bar()->spinLongPressSignal().dispatch();
    ASSERT_TRUE(runUntil([&] { return shows > 0; })) << currentState();
    // The auto close counts the frame clock, the dismissal rule the wall clock: frames at the
    // device's pace keep the two together, as on a device.
    int framesShown = 0;
    ASSERT_TRUE(runUntil([&] { return finished > 0; },
                         [&] {
                             ++framesShown;
                             std::this_thread::sleep_for(std::chrono::duration<double>(game->config().fixedStep));
                         }))
        << "auto spin " << frame()->autoSpin() << ", in " << currentState();
    const double seconds = framesShown * game->config().fixedStep;
    // The auto close at 3 s, then the hide animation and the finished signal's step.
    EXPECT_GE(seconds, 3.0);
    EXPECT_LE(seconds, 3.5);
    EXPECT_FALSE(frameShowing());
    ASSERT_TRUE(runUntil([&] { return count(server->log(), "POST /slots/dospin 200") >= 2; })) << "auto play goes on";
    bar()->autoplayStopSignal().dispatch();
    ASSERT_TRUE(runUntil([&] { return currentState() == "idle"; })) << currentState();
}

TEST_F(SlotBigWinEndToEndTest, a_tier_two_jackpot_shows_its_tier_and_amount_without_a_line_win) {
    spinUntilTheFrameShows(R"([{"_type": "SlotsProgressiveJackpot", "outcome": "Jackpot", "tierIndex": 2, "payout": 7500}])");
    EXPECT_EQ(currentState(), "big_win");
    auto f = frame();
    EXPECT_EQ(f->winAmount(), 0) << "a jackpot alone";
    EXPECT_EQ(f->progressiveTier(), 2);
    play(0.5);  // the jackpot's show animation
    expectMatchesGolden(savePng("slot-jackpot-tier2.png"), "app/slotscreen/golden/slot-jackpot-tier2.png");
    dismissIntoIdle();
    EXPECT_EQ(f->progressiveTier(), -1) << "the hide resets the tier";
}

TEST_F(SlotBigWinEndToEndTest, a_big_win_at_a_prompting_count_asks_for_a_rating_that_claims_the_award) {
    const std::size_t before = untilRatingPopUp();
    auto player = injector().get<VTGSlotsPlayerModel>();
    auto popUp = ratingPopUp();
    ASSERT_TRUE(popUp && popUp->visible());
    expectMatchesGolden(savePng("slot-rate-us.png"), "app/slotscreen/golden/slot-rate-us.png");

    auto rate = popUp->getControl("RateButton");
    ASSERT_TRUE(rate);
    press(*rate);
    ASSERT_TRUE(runUntil([&] {
        auto box = messageBox();
        return box && box->titleLabel() && box->titleLabel()->text() == "THANK YOU!";
    }));
    play(0.5);
    EXPECT_FALSE(popUp->visible()) << "hidden after rating";
    expectMatchesGolden(savePng("slot-rate-thank-you.png"), "app/slotscreen/golden/slot-rate-thank-you.png");

    auto box = messageBox();
    auto collect = box->messageButton3() && box->messageButton3()->visible() ? box->messageButton3() : box->messageButton1();
    ASSERT_TRUE(collect);
    press(*collect);
    ASSERT_TRUE(runUntil([&] { return count(server->log(), "POST /common/acceptReward 200", before) > 0; }))
        << joined(server->log());
    runUntil([&] { return !messageBox(); });

    // In order: the pop-up's eligibility request and the rating service's own, then the claim
    // once the box's chips have landed.
    const Lines log = server->log();
    SCOPED_TRACE(joined(log));
    const std::size_t first = lineOf("POST /common/setAppRatingPromptElligibility 200 (elligible=false)", before);
    const std::size_t second = lineOf("POST /common/setAppRatingPromptElligibility 200 (elligible=false)", first + 1);
    const std::size_t claim = lineOf("POST /common/acceptReward 200 (results=SUCCESS", before);
    EXPECT_LT(first, second);
    EXPECT_LT(second, claim);
    EXPECT_LT(claim, log.size());
    EXPECT_EQ(count(log, "POST /common/acceptReward", before), 1u);
    EXPECT_FALSE(player->elligibleForRatingPrompt);
    EXPECT_FALSE(ratingAward()) << "the award is gone";
}

TEST_F(SlotBigWinEndToEndTest, closing_the_rating_prompt_keeps_the_award_and_asks_the_server_nothing) {
    const std::size_t before = untilRatingPopUp();
    auto popUp = ratingPopUp();
    ASSERT_TRUE(popUp && popUp->visible());
    auto close = popUp->getControl("CloseButton");
    ASSERT_TRUE(close);
    press(*close);
    ASSERT_TRUE(runUntil([&] { return !popUp->visible(); }));
    play(0.5);
    EXPECT_FALSE(messageBox()) << "no award box";
    EXPECT_TRUE(ratingAward()) << "the award waits for a later prompt";
    EXPECT_TRUE(injector().get<VTGSlotsPlayerModel>()->elligibleForRatingPrompt);
    const Lines log = server->log();
    EXPECT_EQ(count(log, "setAppRatingPromptElligibility", before), 0u) << joined(log);
    EXPECT_EQ(count(log, "acceptReward", before), 0u);
    EXPECT_EQ(currentState(), "idle");
}

}  // namespace
}  // namespace lumi::testing
