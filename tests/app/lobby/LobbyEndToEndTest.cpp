// The lobby over a guest's session: the real lobby from the demo bundles, its lists from the
// demo settings and the server's override, and one launch for two choices in one frame. The
// game runs offscreen in this process against the local game server.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/signals/GoToGameSignal.h"
#include "core/util/PopupQueue.h"
#include "core/view/ViewLayerManager.h"
#include "lobby/mediator/lobby/LobbyMediator.h"
#include "lobby/view/lobby/LobbyControlsView.h"
#include "lobby/view/lobby/LobbyView.h"
#include "lobby/view/superWheel/SuperWheelView.h"
#include "platform/ui/Button.h"
#include "platform/inject/MediatorMap.h"
#include "server/model/LoginModel.h"
#include "server/processes/ShowLobbyView.h"
#include "support/GameEndToEnd.h"

namespace lumi {
namespace {

using testing::count;
using testing::joined;

class LobbyEndToEndTest : public testing::GameEndToEndTest {
protected:
    std::shared_ptr<LobbyView> arrived() {
        auto lobby = LobbyView::instance();
        return lobby && lobby->isLoaded() ? lobby : nullptr;
    }
    std::shared_ptr<LobbyMediator> mediator() {
        return std::dynamic_pointer_cast<LobbyMediator>(context()->mediatorMap().mediatorOf(arrived()));
    }
    // The spec ids of the main list's pages after "Featured", in order.
    std::vector<int32_t> mainIds() {
        std::vector<int32_t> ids;
        const auto& pages = mediator()->mainList();
        for (std::size_t i = 1; i < pages.size(); ++i) {
            for (const auto& card : pages[i]->specs) ids.push_back(card ? card->specId : -1);
        }
        return ids;
    }
    // A new lobby, as a return from a game builds one.
    void reopen() {
        auto layers = injector().get<ViewLayerManager>();
        layers->layerRemoveChildren("game", 0, -1, Dispose::Yes);
        layers->layerAddChild("hidden", std::make_shared<ShowLobbyView>());
        ASSERT_TRUE(runUntil([&] { return arrived() != nullptr; })) << joined(server->log());
    }
};

TEST_F(LobbyEndToEndTest, the_lobby_arrives_with_the_demo_lists_and_two_choices_in_a_frame_sit_once) {
    ASSERT_TRUE(start()) << "no offscreen renderer";
    ASSERT_TRUE(runUntil([&] { return game->interactive() && arrived(); })) << joined(server->log());
    EXPECT_EQ(mainIds(), (std::vector<int32_t>{100, 101})) << "the machine for the next client version has no card";
    EXPECT_EQ(mediator()->mainList()[0]->_type, "Featured");
    EXPECT_EQ(mediator()->mainList()[1]->_type, "Talls");
    EXPECT_EQ(count(server->log(), "POST /common/reportError 200"), 0u);
    // The arrival asks the jackpot states once, after the player data that opened the lobby.
    ASSERT_TRUE(runUntil([&] { return count(server->log(), "POST /slots/progressives 200") > 0; }))
        << joined(server->log());
    runFrames(10);
    const auto log = server->log();
    const auto playerData = std::find(log.begin(), log.end(), "POST /common/playerData 200");
    EXPECT_EQ(std::count(playerData, log.end(), "POST /slots/progressives 200"), 1) << joined(log);

    auto goToGame = injector().get<GoToGameSignal>("GoToGameSignal");
    ASSERT_TRUE(goToGame);
    goToGame->dispatch(Value(100), Value(-1));
    goToGame->dispatch(Value(100), Value(-1));
    ASSERT_TRUE(runUntil([&] { return count(server->log(), "POST /slots/sit 200") > 0; })) << joined(server->log());
    runFrames(30);
    EXPECT_EQ(count(server->log(), "POST /slots/sit 200"), 1u);
    EXPECT_EQ(LobbyView::instance(), nullptr) << "the lobby is gone";
}

TEST_F(LobbyEndToEndTest, the_servers_override_orders_the_main_list_and_a_style_the_bundle_lacks_falls_back) {
    ASSERT_TRUE(start()) << "no offscreen renderer";
    ASSERT_TRUE(runUntil([&] { return game->interactive() && arrived(); })) << joined(server->log());
    auto login = injector().get<LoginModel>();
    ASSERT_TRUE(login && login->userId);

    serverControl("lobby", {{"userId", *login->userId}, {"featuredID", "101"}, {"slotIDs", "101,100,101"}});
    refreshPlayerData();
    reopen();
    EXPECT_EQ(mainIds(), (std::vector<int32_t>{101, 100, 101}));

    serverControl("lobby", {{"userId", *login->userId}, {"slotIDs", "100"}, {"style", "Wides"}});
    refreshPlayerData();
    reopen();
    EXPECT_EQ(mainIds(), (std::vector<int32_t>{100}));
    EXPECT_EQ(mediator()->mainList()[1]->_type, "Talls");
    ASSERT_TRUE(runUntil([&] { return count(server->log(), "POST /common/reportError 200") > 0; }))
        << joined(server->log());
}

}  // namespace
}  // namespace lumi

namespace lumi {
namespace {

// The lobby HUD's super-wheel button over the shipped wiring: it opens the super wheel through
// the queue (a second press while it shows queues nothing), and closing it lets the queue go on.
// The challenges pop-up has its own run; the purchase has the store's.
TEST_F(LobbyEndToEndTest, the_huds_super_wheel_button_opens_its_pop_up_through_the_queue_and_leaves_it_moving) {
    ASSERT_TRUE(start()) << "no offscreen renderer";
    ASSERT_TRUE(runUntil([&] { return game->interactive() && arrived() && LobbyControlsView::instance(); }))
        << joined(server->log());
    auto* hud = LobbyControlsView::instance();
    ASSERT_TRUE(runUntil([&] { return hud->isLoaded(); }));
    auto queue = injector().get<PopupQueue>();
    ASSERT_TRUE(queue);
    runUntil([&] { return !queue->waitingForModalPopup(); });
    // The arrival holds the queue while the list settles at its start.
    ASSERT_TRUE(runUntil([&] { return !queue->paused(); }));
    const auto& subViews = hud->subViews();
    const auto found = std::find_if(subViews.begin(), subViews.end(), [](const auto& sub) { return sub.first == "SuperWheel"; });
    ASSERT_NE(found, subViews.end());
    auto wheel = std::dynamic_pointer_cast<SuperWheelView>(found->second);
    ASSERT_TRUE(wheel) << "the super wheel holds the place";
    ASSERT_TRUE(runUntil([&] { return wheel->isLoaded(); }));
    EXPECT_FALSE(wheel->visible());
    EXPECT_EQ(wheel->slices().size(), 8u) << "the demo spec's wheel";
    ASSERT_TRUE(wheel->wheelLayout()) << "8slices_layout from the bundle";

    auto control = std::dynamic_pointer_cast<ui::Button>(hud->getControl("SuperWheelButton", true));
    ASSERT_TRUE(control);
    control->dispatchEventWith(ui::Button::TRIGGERED);
    control->dispatchEventWith(ui::Button::TRIGGERED);
    ASSERT_TRUE(runUntil([&] { return wheel->visible() && wheel->closeButton()->isEnabled(); }));
    wheel->closeButton()->dispatchEventWith(ui::Button::TRIGGERED);
    ASSERT_TRUE(runUntil([&] { return !wheel->visible(); }));
    runFrames(3);
    EXPECT_FALSE(queue->isInQueue("ShowSuperWheel"));
    EXPECT_EQ(count(server->log(), "POST /common/reportError 200"), 0u) << joined(server->log());
}

}  // namespace
}  // namespace lumi
