// The video poker machine over a guest's session: the play step sits at the demo machine 12
// of the local game server, the machine's screen opens with its bar, and hands are played by
// pressing the bar and touching the cards; a "FAIL" answer to a draw leaves Draw offered and a
// second draw goes through; home leaves for the lobby. The game runs offscreen in this process
// against the local game server; the frames after the deal and at the result are kept as PNGs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/view/ViewLayerManager.h"
#include "lobby/view/lobby/LobbyView.h"
#include "platform/ui/Button.h"
#include "server/model/VTGSlotsPlayerModel.h"
#include "core/signals/BaseSignal.h"
#include "support/GameEndToEnd.h"
#include "tables/layout/extensions/VideoPokerCard3D.h"
#include "tables/mediator/VideoPokerMediator.h"
#include "tables/view/VideoPokerControlsView.h"
#include "tables/view/VideoPokerView.h"
#include "tools/devserver/FaultRules.h"

namespace lumi {
namespace {

using testing::count;
using testing::joined;
using testing::Lines;

class VideoPokerEndToEndTest : public testing::GameEndToEndTest {
protected:
    template <class T>
    std::shared_ptr<T> onLayer(const char* name) {
        auto layer = injector().get<ViewLayerManager>()->getLayer(name);
        for (int i = 0; layer && i < layer->numChildren(); ++i) {
            if (auto screen = std::dynamic_pointer_cast<T>(layer->getChildAt(i))) return screen;
        }
        return nullptr;
    }
    // The first session's player data, then machine 12 asked for as its lobby card does, until
    // its screen has loaded or failed; the screen.
    std::shared_ptr<VideoPokerView> sitDown() {
        if (!runUntil([&] { return game->interactive() && count(server->log(), "POST /common/playerData 200") > 0; }))
            return nullptr;
        injector().get<BaseSignal>("PlayVideoPokerSignal")->dispatch(Value(12));
        runUntil([&] {
            auto screen = onLayer<VideoPokerView>("game");
            return screen && (screen->isLoaded() || screen->tornDown());
        });
        return onLayer<VideoPokerView>("game");
    }
    std::shared_ptr<VideoPokerMediator> mediatorOf(const std::shared_ptr<VideoPokerView>& screen) {
        return std::dynamic_pointer_cast<VideoPokerMediator>(context()->mediatorMap().mediatorOf(screen));
    }
    bool waitForState(const std::shared_ptr<VideoPokerMediator>& mediator, const std::string& state) {
        return runUntil([&] { return mediator->state() == state; });
    }
};

TEST_F(VideoPokerEndToEndTest, a_guest_deals_holds_draws_recovers_from_a_failed_draw_and_goes_home) {
    ASSERT_TRUE(start()) << "no offscreen renderer";
    auto screen = sitDown();
    ASSERT_TRUE(screen && screen->isLoaded()) << joined(server->log());
    auto mediator = mediatorOf(screen);
    auto bar = std::dynamic_pointer_cast<VideoPokerControlsView>(screen->controlsView());
    ASSERT_TRUE(mediator && bar);
    EXPECT_EQ(count(server->log(), "POST /videopoker/sit"), 1u);
    auto player = injector().get<VTGSlotsPlayerModel>();

    // Three coins, a deal, and the five cards turned.
    for (int i = 0; i < 2; ++i) press(*bar->raiseBetButton());
    EXPECT_EQ(bar->activeLine(), 3);
    EXPECT_EQ(mediator->totalBet(), 3 * bar->lineBet());
    press(*bar->dealButton());
    ASSERT_TRUE(waitForState(mediator, "stateDraw")) << joined(server->log());
    runFrames(20);
    for (const auto& card : screen->cards()) EXPECT_TRUE(card->isFaceUp());
    savePng("video_poker_dealt.png");

    // Two holds by touches, the draw, the result.
    press(*screen->cards()[0]);
    press(*screen->cards()[1]);
    EXPECT_TRUE(screen->cards()[0]->hold() && screen->cards()[1]->hold());
    press(*bar->drawButton());
    ASSERT_TRUE(waitForState(mediator, "stateEndOfPlay")) << joined(server->log());
    runFrames(5);
    EXPECT_TRUE(screen->getControl("Result")->visible());
    EXPECT_EQ(screen->shownBalance(), player->tableBalance()) << "the balance shown is the server's";
    savePng("video_poker_result.png");

    // A failed draw offers Draw again with the holds kept; the next draw goes through.
    press(*bar->dealButton());
    ASSERT_TRUE(waitForState(mediator, "stateDraw"));
    press(*screen->cards()[2]);
    devserver::Fault refused;
    ASSERT_FALSE(devserver::FaultRules::parseFail("videopoker/draw=Machine busy*1", refused));
    server->faults().add(refused);
    const std::size_t drawsBefore = count(server->log(), "POST /videopoker/draw");
    press(*bar->drawButton());
    ASSERT_TRUE(runUntil([&] { return count(server->log(), "POST /videopoker/draw") > drawsBefore; }));
    ASSERT_TRUE(waitForState(mediator, "stateDraw")) << "the failure puts Draw back";
    EXPECT_TRUE(bar->drawButton()->visible() && bar->drawButton()->isEnabled());
    EXPECT_TRUE(screen->cards()[2]->hold());
    press(*bar->drawButton());
    ASSERT_TRUE(waitForState(mediator, "stateEndOfPlay")) << joined(server->log());

    // Home leaves the machine for the lobby.
    bar->getButton("HomeButton")->dispatchEventWith(ui::Button::TRIGGERED);
    ASSERT_TRUE(runUntil([&] {
        auto lobby = onLayer<LobbyView>("game");
        return count(server->log(), "POST /videopoker/leave") > 0 && lobby && lobby->isLoaded();
    })) << joined(server->log());
    EXPECT_FALSE(onLayer<VideoPokerView>("game"));
    EXPECT_FALSE(player->inGame);
    const auto log = server->log();
    Lines paths;
    for (const auto& line : log)
        if (line.find("/videopoker/") != std::string::npos) paths.push_back(line.substr(0, line.find_first_of("? ", 5)));
    EXPECT_EQ(paths, (Lines{"POST /videopoker/sit", "POST /videopoker/deal", "POST /videopoker/draw",
                            "POST /videopoker/deal", "POST /videopoker/draw", "POST /videopoker/draw",
                            "POST /videopoker/leave"}));
}

}  // namespace
}  // namespace lumi
