// The blackjack control bar as the game builds it: its bundle "BlackjackControls" from the
// local game server over loopback through the real resource manager and bundle cache, with its
// controller, drawn offscreen at half the design size. The table strip is compared with the
// committed picture (LUMI_UPDATE_GOLDEN=1 writes it anew) at five moments: every panel out,
// the bet panel in, the insurance panel in, the play panel with the split and the play panel
// without it under the double-down indicator. The headless shell draws no text.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "controls/util/ControlsClasses.h"
#include "core/util/DeviceProfile.h"
#include "platform/app/FrameDriver.h"
#include "platform/tween/TweenClock.h"
#include "platform/ui/Button.h"
#include "server/model/VTGSlotsPlayerModel.h"
#include "server/processes/LoadResourceCache.h"
#include "social/mediator/RateAppMediator.h"
#include "social/view/RateAppView.h"
#include "support/FrameLoop.h"
#include "support/GoldenImage.h"
#include "support/LoopbackGameServer.h"
#include "support/PhoneBundleProfile.h"
#include "support/ResourceWiring.h"
#include "support/ScreenInjections.h"
#include "support/ScreenRoot.h"
#include "support/ScreenServicesScope.h"
#include "support/StageConfig.h"
#include "support/TempFolder.h"
#include "src/tables/support/TableHost.h"
#include "tables/dataModel/SeatData.h"
#include "tables/mediator/BlackjackControlsMediator.h"
#include "tables/model/TableModel.h"
#include "tables/view/BlackjackControlsView.h"

namespace lumi {
namespace {

namespace fs = std::filesystem;

constexpr int W = 1024, H = 576;
// The table strip of the bar at the drawn size, with the double-down indicator above it.
constexpr int STRIP_TOP = 430, STRIP_HEIGHT = 146;
constexpr int32_t SEAT = 1;

// The bar's small world: the shell offscreen at half the design size, the real resource side
// over loopback, the layers under a root view whose screens are injected and mediated as the
// composition root does it, a player at seat 1 and the table the server's lists arrive on.
struct BarGame {
    BarGame(const std::string& assetBase, const fs::path& application, const fs::path& storage)
        : resources(assetBase, application, storage, app().clockPointer(), app().imageDecoder(), app().graphics()) {
        DeviceProfile::current()->resize();
        network = app().addFrameStep(FramePhase::Network, "network", [this](double) {
            resources.pollNetwork();
            resources.timers->poll();
        });
        tweening = app().addFrameStep(FramePhase::Tweens, "tweens", [](double s) { TweenClock::global().advance(s); });
        registerControlsElements(*screenServices.registry);
        screen.views->mapType<BaseLayoutView>();
        testing::mapScreenInjections(*screen.injector, resources, resources.timers, screen.layers, app().graphics(),
                                     assetBase);
        screen.mediators->map<BlackjackControlsView, BlackjackControlsMediator>();
        // As the social start-up step pairs it: the hosted rating pop-up waits hidden.
        screen.mediators->map<RateAppView, RateAppMediator>();
        player->setChips(25000);
        player->setSeatNumber(SEAT);
        screen.injector->mapInstance<VTGSlotsPlayerModel>(player);
        screen.injector->mapInstance<PlayerModel>(player);
        screen.injector->mapInstance<TableModel>(table);
        auto seat = std::make_shared<SeatData>();
        seat->seatNumber = SEAT;
        seat->clear();
        table->addSeat(seat);
        spec->minBet = 100;
        spec->maxBet = 5000;
        host.tableSpec = spec;
    }
    ~BarGame() {
        screen.layers->layerRemoveChildren("hud", 0, -1, Dispose::Yes);
        TweenClock::global().killAll();
    }
    Application& app() { return driver.app(); }

    FrameDriver driver{testing::stageConfig(2048, 1152), true, W, H};
    testing::PhoneBundleProfile profile;
    testing::ResourceWiring resources;
    testing::FrameLoop loop{[this] { driver.advance(1.0 / 60); }};
    Connection network;
    Connection tweening;
    testing::ScreenServicesScope screenServices{resources.fonts, resources.clock};
    testing::ScreenRoot screen{driver.stage()};
    std::shared_ptr<VTGSlotsPlayerModel> player = std::make_shared<VTGSlotsPlayerModel>();
    std::shared_ptr<TableModel> table = std::make_shared<TableModel>();
    std::shared_ptr<TableSpec> spec = std::make_shared<TableSpec>();
    testing::TableHost host;
};

// The frames' table strips, one under the other.
PixelBuffer stacked(const std::vector<PixelBuffer>& frames) {
    PixelBuffer out(W, STRIP_HEIGHT * static_cast<int>(frames.size()), 0xFF000000);
    for (std::size_t i = 0; i < frames.size(); ++i)
        for (int y = 0; y < STRIP_HEIGHT; ++y)
            for (int x = 0; x < W; ++x)
                out.setPixel(x, static_cast<int>(i) * STRIP_HEIGHT + y, frames[i].pixel(x, STRIP_TOP + y));
    return out;
}

TEST(BlackjackControlsGoldenTest, the_served_bar_slides_each_panel_in_by_the_servers_lists) {
    lumi::testing::TempFolder assets;
    lumi::testing::TempFolder application;
    lumi::testing::TempFolder storage;
    fs::copy(LUMI_DEVSERVER_ASSETS, assets.path(), fs::copy_options::recursive);
    testing::LoopbackGameServer server(LUMI_DEVSERVER_CONTENT, assets.path());
    BarGame game(server.assetBase(), application.path(), storage.path());
    auto cacheStep = game.screen.injector->instantiate<LoadResourceCache>();
    game.resources.scheduler->add(cacheStep);
    ASSERT_TRUE(game.loop.until([&] { return cacheStep->isComplete(); }));

    auto bar = std::make_shared<BlackjackControlsView>(game.host);
    game.screen.layers->layerAddChild("hud", bar);
    ASSERT_TRUE(game.loop.until([&] { return bar->isLoaded() || bar->tornDown(); }));
    ASSERT_TRUE(bar->isLoaded());
    ASSERT_TRUE(bar->dealButton() && bar->betPanel() && bar->insurancePanel() && bar->playPanel());
    EXPECT_DOUBLE_EQ(bar->selectedBetAmount(), 100) << "the limits' ladder";

    // A slide lasts the served 0.3 s; half a second covers it.
    auto settle = [&] { game.loop.frames(30); };
    std::vector<PixelBuffer> frames;
    game.loop.frames(1);
    frames.push_back(game.driver.snapshot());
    game.table->setEnabledButtons(SEAT, 0, {"BET"});
    settle();
    EXPECT_TRUE(bar->raiseBetButton()->isEnabled());
    frames.push_back(game.driver.snapshot());
    game.table->setEnabledButtons(SEAT, 0, {"INSURE"});
    settle();
    EXPECT_TRUE(bar->acceptButton()->isEnabled());
    EXPECT_EQ(game.host.insuranceShown, std::vector<int32_t>{SEAT});
    frames.push_back(game.driver.snapshot());
    game.table->setEnabledButtons(SEAT, 0, {"STAND", "HIT", "DOUBLE_DOWN", "SPLIT"});
    settle();
    EXPECT_TRUE(bar->splitButton()->isEnabled());
    frames.push_back(game.driver.snapshot());
    game.table->setEnabledButtons(SEAT, 0, {"STAND", "HIT"});
    bar->showDoubleDownIndicator();
    settle();
    EXPECT_FALSE(bar->doubleDownButton()->isEnabled());
    frames.push_back(game.driver.snapshot());

    ASSERT_FALSE(frames[0].empty());
    testing::expectMatchesGolden(stacked(frames), "src/tables/view/golden/blackjack_bar_panels.png");
    const auto log = server.log();
    EXPECT_NE(std::find(log.begin(), log.end(), "GET /assets/Amf/Phone/BlackjackControls.amf 200"), log.end());
}

}  // namespace
}  // namespace lumi
