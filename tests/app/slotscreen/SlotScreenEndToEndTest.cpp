// The demo machine's screen over a guest's session: the play step seats the player, the screen
// builds from the served theme bundle with its control bar, and the laid-out frame is kept as
// a PNG artifact. The game runs offscreen in this process against the local game server.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/context/SceneGameContext.h"
#include "screen/util/IOdometer.h"
#include "server/model/VTGSlotsPlayerModel.h"
#include "slots/util/ReelEngine.h"
#include "slotscreen/view/slots/SlotsTemplateControlsView.h"
#include "slotscreen/view/slots/SlotsTemplateView.h"
#include "SlotScreenEndToEnd.h"

namespace lumi {
namespace {

using testing::count;
using testing::joined;

using SlotScreenEndToEndTest = testing::SlotScreenEndToEndTest;

TEST_F(SlotScreenEndToEndTest, the_demo_machine_seats_a_guest_and_lays_out_its_reels_and_bar) {
    ASSERT_TRUE(start()) << "no offscreen renderer";
    auto screen = seat();
    ASSERT_TRUE(screen && screen->isLoaded()) << joined(server->log());
    EXPECT_GT(count(server->log(), "POST /slots/sit 200"), 0u) << joined(server->log());
    EXPECT_EQ(screen->specId(), kDemoMachine);
    EXPECT_EQ(screen->name(), "LuckyStar") << "the theme's bundle";
    ASSERT_TRUE(screen->reelEngine());
    EXPECT_FALSE(screen->initialStop().empty()) << "the sit's initial stop";

    auto bar = std::dynamic_pointer_cast<SlotsTemplateControlsView>(screen->controlsView());
    ASSERT_TRUE(bar);
    EXPECT_EQ(SlotsTemplateControlsView::instance(), bar.get());
    EXPECT_EQ(injector().get<VTGSlotsPlayerModel>()->validLineBets, (std::vector<double>{100, 200, 500, 1000}));
    EXPECT_EQ(bar->lineBet(), 200);
    EXPECT_EQ(bar->getTotalBet(), 200 * 20) << "the demo's bet multiplier";
    auto totalBet = bar->getControlAs<IOdometer>("TotalBet");
    ASSERT_TRUE(totalBet);
    EXPECT_EQ(totalBet->text(), "4,000");

    screen->doIntro();
    runUntil([n = 0]() mutable { return ++n > 60; });
    savePng("slot-screen.png");
}

}  // namespace
}  // namespace lumi
