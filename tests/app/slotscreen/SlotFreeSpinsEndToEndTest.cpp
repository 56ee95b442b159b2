// A free-spin series of the demo machine on the local game server: a scripted award of ten
// free spins, the intro and its automatic start, ten free spins sent to the server (one of
// them winning), the "freeSpins" summary frame and the return to idle.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "platform/statemachine/StatePayload.h"
#include "platform/display/Quad.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "server/model/VTGSlotsPlayerModel.h"
#include "slots/util/statemachine/VTGStateMachine.h"
#include "slotscreen/view/slots/SlotsTemplatePayoutFrameView.h"
#include "SlotScreenRun.h"

namespace lumi::testing {
namespace {

class SlotFreeSpinsEndToEndTest : public SlotScreenRun {
protected:
    void SetUp() override {
        SlotScreenRun::SetUp();
        playDemoMachineRich();
    }
    // Frames until the flow stands in the state; the frames taken, or -1 when it never came.
    int framesUntil(const std::string& state) {
        int n = 0;
        if (!runUntil([&] { return currentState() == state; }, [&] { ++n; })) return -1;
        return n;
    }
};

TEST_F(SlotFreeSpinsEndToEndTest, ten_free_spins_start_by_themselves_end_in_the_summary_frame_and_return_to_idle) {
    // The award: three scatters and ten free spins, paying nothing else.
    scriptSpin({{"stops", "10,2,25,0,2"},
                {"outcomes", R"([{"outcome": "scatter", "payout": 0, "freeSpins": 10, "symbols": ["Scatter", "Scatter", "Scatter"],
                                  "win": {"payout": 0, "align": "any", "payline": [[0, 0], [1, 0], [2, 1]]}}])"}});
    // The free spins: the fourth wins 8,000 on the middle line, the others nothing.
    for (int i = 1; i <= 10; ++i) {
        scriptSpin({{"outcomes", i == 4 ? R"([{"outcome": "win", "payout": 8000, "payline": [1, 1, 1, 1, 1]}])" : "[]"}});
    }
    auto player = injector().get<VTGSlotsPlayerModel>();
    const std::size_t before = server->server().slotRequests().size();
    int summaries = 0;
    flow()->machine()->getState("free_spins_summary")->entered().add([&](const std::shared_ptr<StatePayload>&) {
        ++summaries;
    });

    int frame = 0, introDone = -1;
    auto introComplete = slotScreen()->freeSpinTransitionInCompleteSignal().add([&](const ValueList&) { introDone = frame; });
    tap(*bar()->spinButton());
    ASSERT_TRUE(runUntil([&] { return currentState() == "free_spins_intro"; }, [&] { ++frame; })) << currentState();
    auto spinsAwarded = std::dynamic_pointer_cast<ui::Label>(slotScreen()->getControl("FreeSpin_Intro.SpinsAwarded"));
    ASSERT_TRUE(spinsAwarded);
    EXPECT_EQ(spinsAwarded->text(), "10");
    EXPECT_EQ(bar()->freeSpinsRemainingAmount(), 0);
    EXPECT_EQ(bar()->freeSpinsTotalAmount(), 10);
    ASSERT_TRUE(runUntil([&] { return introDone >= 0; }, [&] { ++frame; }));
    int settle = 30;
    runUntil([&] { return settle-- <= 0; }, [&] { ++frame; });
    savePng("slot-free-spins-intro.png");

    // No touch: the series starts 5 s after the intro animation.
    ASSERT_TRUE(runUntil([&] { return currentState() == "free_spins_spin"; }, [&] { ++frame; })) << currentState();
    introComplete.disconnect();
    const double step = game->config().fixedStep;
    EXPECT_GE((frame - introDone) * step, 5.0 - step);
    EXPECT_LT((frame - introDone) * step, 5.0 + 1.0) << "with the prompt's hide";

    ASSERT_TRUE(runUntil([&] { return bar()->freeSpinsRemainingAmount() >= 5; })) << currentState();
    play(1.5);
    savePng("slot-free-spins-mid-series.png");

    ASSERT_GE(framesUntil("free_spins_summary"), 0) << currentState();
    ASSERT_TRUE(runUntil([&] { return slotScreen()->payoutView()->winAmount() == 8000; }));
    play(1.5);
    EXPECT_EQ(slotScreen()->payoutView()->bigWinSkin(), "Bonus") << "the free spins' frame";
    expectMatchesGolden(savePng("slot-free-spins-summary.png"), "app/slotscreen/golden/slot-free-spins-summary.png");
    EXPECT_EQ(currentState(), "free_spins_summary") << "until the frame is dismissed";

    // The frame takes a dismissal once it has shown for a while by the wall clock.
    const auto shown = std::chrono::steady_clock::now();
    ASSERT_TRUE(runUntil([&] { return std::chrono::steady_clock::now() - shown > std::chrono::milliseconds(2100); }));
    tap(*slotScreen()->payoutView()->touchArea());
    ASSERT_GE(framesUntil("idle"), 0) << currentState();
    EXPECT_EQ(summaries, 1);
    EXPECT_FALSE(slotScreen()->inFreeSpins());
    EXPECT_EQ(player->tableBalance(), 10'000'000 - 4000 + 8000) << "the last answer's ending chips";

    // One paid spin, then the ten free ones.
    int paid = 0, free = 0;
    const auto requests = server->server().slotRequests();
    for (std::size_t i = before; i < requests.size(); ++i) {
        if (requests[i].path != "slots/dospin") continue;
        if (requests[i].free) {
            ++free;
        } else {
            EXPECT_EQ(free, 0) << "the paid spin comes first";
            ++paid;
        }
    }
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(free, 10);
}

}  // namespace
}  // namespace lumi::testing
