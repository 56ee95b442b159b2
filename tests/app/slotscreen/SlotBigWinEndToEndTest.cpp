// A big win of the demo machine on the local game server: the scripted answer's award check,
// the big-win state and the payout frame showing the "Big" skin.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/statemachine/StatePayload.h"
#include "platform/ui/Button.h"
#include "server/model/VTGSlotsPlayerModel.h"
#include "slots/util/statemachine/VTGStateMachine.h"
#include "slotscreen/view/slots/SlotsTemplatePayoutFrameView.h"
#include "SlotScreenRun.h"

namespace lumi::testing {
namespace {

class SlotBigWinEndToEndTest : public SlotScreenRun {
protected:
    void SetUp() override {
        SlotScreenRun::SetUp();
        playDemoMachineRich();
    }
};

TEST_F(SlotBigWinEndToEndTest, fifteen_times_the_bet_goes_to_the_big_win_and_shows_the_big_frame) {
    // The demo bar bets 200 a line, 4,000 a spin: 15 x the bet.
    control("script", {{"userId", userId()},
                       {"specId", std::to_string(DEMO_MACHINE)},
                       {"outcomes", R"([{"outcome": "win", "payout": 60000, "payline": [1, 1, 1, 1, 1]}])"}});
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
    savePng("slot-big-win.png");
}

}  // namespace
}  // namespace lumi::testing
