// The daily prize wheel over a guest's session: the server makes the wheel due, the lobby asks
// for it when it is built, the pop-up queue's turn opens it, and it spins, counts up, closes by
// itself and claims the reward. The game runs offscreen in this process against the local game
// server; the frames mid-spin and after the count-up are compared with golden images.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/record/FunctionValue.h"
#include "core/signals/PopupSignal.h"
#include "core/util/PopupQueue.h"
#include "core/view/ViewLayerManager.h"
#include "lobby/mediator/dailySpin/DailySpinViewMediator.h"
#include "lobby/view/dailySpin/DailySpinView.h"
#include "lobby/view/lobby/LobbyView.h"
#include "platform/inject/MediatorMap.h"
#include "screen/util/IOdometer.h"
#include "server/dataModel/PrizeWheelPendingReward.h"
#include "server/model/LoginModel.h"
#include "server/model/VTGSlotsPlayerModel.h"
#include "server/processes/ShowLobbyView.h"
#include "support/GameEndToEnd.h"
#include "support/GoldenImage.h"

namespace lumi {
namespace {

using testing::count;
using testing::joined;

class DailySpinEndToEndTest : public testing::GameEndToEndTest {
protected:
    std::shared_ptr<LobbyView> lobby() {
        auto view = LobbyView::instance();
        return view && view->isLoaded() ? view : nullptr;
    }
    std::shared_ptr<DailySpinView> wheel() {
        auto view = lobby();
        if (!view) return nullptr;
        for (const auto& [host, sub] : view->subViews()) {
            if (auto spin = std::dynamic_pointer_cast<DailySpinView>(sub)) return spin;
        }
        return nullptr;
    }
    std::shared_ptr<DailySpinViewMediator> controller() {
        return std::dynamic_pointer_cast<DailySpinViewMediator>(context()->mediatorMap().mediatorOf(wheel()));
    }
    // Seconds of the game's frames.
    void play(double seconds) { runFrames(static_cast<int>(seconds / game->config().fixedStep + 0.5)); }
};

TEST_F(DailySpinEndToEndTest, a_due_wheel_is_fetched_by_the_lobby_spun_counted_up_and_claimed_on_closing) {
    ASSERT_TRUE(start()) << "no offscreen renderer";
    ASSERT_TRUE(runUntil([&] { return game->interactive() && lobby(); })) << joined(server->log());
    ASSERT_TRUE(wheel() && controller()) << "the lobby hosts the wheel";
    EXPECT_FALSE(wheel()->visible());
    EXPECT_EQ(count(server->log(), "/common/dailyPrizeWheel"), 0u) << "a new account's wheel is not due";

    auto login = injector().get<LoginModel>();
    ASSERT_TRUE(login && login->userId);
    setPlayer({{"userId", *login->userId}, {"wheelDue", "1"}});
    refreshPlayerData();
    auto player = injector().get<VTGSlotsPlayerModel>();
    ASSERT_TRUE(player->dailyPrizeWheelAvailable());

    // A new lobby, as a return from a game builds one: it asks for the wheel at once.
    auto layers = injector().get<ViewLayerManager>();
    layers->layerRemoveChildren("game", 0, -1, Dispose::Yes);
    layers->layerAddChild("hidden", std::make_shared<ShowLobbyView>());
    ASSERT_TRUE(runUntil([&] { return lobby() && controller() && controller()->answer(); })) << joined(server->log());
    const auto answer = controller()->answer();
    ASSERT_EQ(answer->wedgeValues.size(), 8u);
    EXPECT_EQ(answer->wedgeIndex, 0) << "the first day of the run";
    const double payout = answer->payoutAmount;
    EXPECT_EQ(payout, answer->wedgeValues[0] + 500);
    const double chips = player->chips();

    // The lobby HUD's tick queues the pop-up at the head of the queue while the wheel is due.
    ASSERT_TRUE(runUntil([&] { return wheel()->visible(); })) << joined(server->log());
    play(2.3);
    EXPECT_FALSE(controller()->started()) << "the opening, then 2 s";
    // The pictures count from the frame the spin starts on.
    for (int frame = 0; frame < 30 && !controller()->started(); ++frame) runFrames(1);
    ASSERT_TRUE(controller()->started());

    play(3);
    testing::expectMatchesGolden(savePng("daily-wheel-mid-spin.png"), "app/lobby/golden/daily-wheel-mid-spin.png");
    play(4.6 + 1.6 + 0.6 + 1.6);
    EXPECT_EQ(wheel()->totalBonusLabel()->value(), payout) << "the wedge, the day, the total";
    testing::expectMatchesGolden(savePng("daily-wheel-counted.png"), "app/lobby/golden/daily-wheel-counted.png");
    EXPECT_EQ(count(server->log(), "POST /common/acceptReward"), 0u) << "claimed when it closes";

    // 15 s later it closes by itself and claims the reward.
    ASSERT_TRUE(runUntil([&] { return count(server->log(), "POST /common/acceptReward 200") > 0; }))
        << joined(server->log());
    ASSERT_TRUE(runUntil([&] { return !wheel()->visible(); }));
    const auto log = server->log();
    const auto spun = std::find_if(log.begin(), log.end(),
                                   [](const std::string& l) { return l.find("POST /common/dailyPrizeWheel 200") == 0; });
    const auto claimed = std::find_if(log.begin(), log.end(), [](const std::string& l) {
        return l.find("POST /common/acceptReward 200 (results=SUCCESS") == 0;
    });
    EXPECT_LT(spun, claimed) << joined(log);
    // The chips fly to the lobby HUD and are booked when the last one lands.
    EXPECT_TRUE(runUntil([&] { return player->chips() == chips + payout; })) << "booked as the chips land";
    EXPECT_EQ(count(log, "POST /common/dailyPrizeWheel"), 1u);
    EXPECT_EQ(count(log, "POST /common/reportError"), 0u) << joined(log);

    refreshPlayerData();
    EXPECT_EQ(player->chips(), chips + payout) << "the server booked the same";
    EXPECT_FALSE(player->dailyPrizeWheelAvailable());
}

}  // namespace
}  // namespace lumi
