/*
 * Checks a lobby that shows its player's name, level and chips from the model and tells the rest
 * of the game when it is on screen. The test wires the clock, frames and scheduler by hand, puts
 * the lobby on a stage and steps single frames. The signals must wait for the frame after the
 * lobby is added, come in a fixed order, and not repeat when it is added again.
 */
#include "lobby/view/LobbyView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/schedule/ProcessManager.h"
#include "core/signals/BaseSignal.h"
#include "platform/clock/FrameClock.h"
#include "platform/devicefont/DeviceFonts.h"
#include "platform/display/Stage.h"
#include "platform/time/FakeClock.h"
#include "server/model/VTGSlotsPlayerModel.h"

using namespace lumi;

TEST(LobbyViewTest, shows_the_player_and_announces_the_game_interactive_on_the_frame_after_it_is_drawn) {
    FakeClock clock;
    auto frames = std::make_shared<FrameClock>();
    auto scheduler = std::make_shared<ProcessManager>(frames, clock);
    auto interactive = std::make_shared<BaseSignal>("GameInteractiveSignal");
    auto hideLoading = std::make_shared<BaseSignal>("HideLoadingViewSignal");
    int announced = 0;
    std::vector<std::string> heard;
    interactive->add([&](const ValueList&) {
        ++announced;
        heard.push_back("GameInteractiveSignal");
    });
    hideLoading->add([&](const ValueList&) { heard.push_back("HideLoadingViewSignal"); });
    auto player = std::make_shared<VTGSlotsPlayerModel>();
    player->setFirstName(std::string("Ann"));
    player->setChips(1234567);
    auto lobby = std::make_shared<LobbyView>(
        LobbyView::Collaborators{player, std::make_shared<DeviceFonts>(), scheduler, interactive, hideLoading},
        "SIT_FAILED");
    EXPECT_EQ(lobby->name(), "Lobby");
    EXPECT_EQ(lobby->section(), "SIT_FAILED");
    EXPECT_EQ(lobby->welcomeText(), "Welcome, Ann");
    EXPECT_EQ(lobby->levelText(), "Level 1");
    EXPECT_EQ(lobby->chipsText(), "Chips 1,234,567");

    auto stage = std::make_shared<Stage>(1280, 720);
    stage->addChild(lobby);
    EXPECT_EQ(lobby->numChildren(), 4) << "a background and three lines";
    // Adding to the stage alone announces nothing; the signal needs a frame to pass.
    EXPECT_EQ(announced, 0);
    frames->advanceTime(1.0 / 60);
    EXPECT_EQ(announced, 1);
    lobby->removeFromParent();
    stage->addChild(lobby);
    frames->advanceTime(1.0 / 60);
    EXPECT_EQ(announced, 1) << "once";
    EXPECT_EQ(heard, (std::vector<std::string>{"HideLoadingViewSignal", "GameInteractiveSignal"}))
        << "the loading screen goes with the announcement";

    // The chips text follows the model at once, with no frame between the change and the check.
    player->setChips(999);
    EXPECT_EQ(lobby->chipsText(), "Chips 999");
}
