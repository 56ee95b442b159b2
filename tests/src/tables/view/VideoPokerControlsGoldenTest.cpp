// The video poker control bar as the game builds it: its bundle "VpControls" and its
// sub-screens' bundles from the local game server over loopback through the real resource
// manager and bundle cache, the demo machine "Jacks Or Better" from the demo data, drawn
// offscreen with three coins played and the Draw button up (LUMI_UPDATE_GOLDEN=1 writes the
// picture anew).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "controls/util/ControlsClasses.h"
#include "extras/mediator/slots/SlotsSideBarMediator.h"
#include "extras/view/slots/SlotsSideBarView.h"
#include "lobby/mediator/levelUp/SimpleLevelUpMediator.h"
#include "lobby/view/levelUp/SimpleLevelUpView.h"
#include "core/util/DeviceProfile.h"
#include "core/util/PopupQueue.h"
#include "core/view/ViewLayerManager.h"
#include "platform/app/FrameDriver.h"
#include "platform/tween/TweenClock.h"
#include "platform/ui/Button.h"
#include "platform/value/Array.h"
#include "server/model/VTGSlotsPlayerModel.h"
#include "server/processes/LoadResourceCache.h"
#include "src/server/support/SpecStoreFixture.h"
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
#include "social/mediator/RateAppMediator.h"
#include "social/view/RateAppView.h"
#include "tables/mediator/VideoPokerControlsMediator.h"
#include "tables/util/TablesCardClasses.h"
#include "tables/util/TablesClasses.h"
#include "tables/view/VideoPokerControlsView.h"
#include "tools/devserver/JsonFile.h"

namespace lumi {
namespace {

namespace fs = std::filesystem;

// Builds a small running game around the control bar: a frame driver, resource wiring, an injector
// with the specs and player, and the view-to-mediator pairs. The test fills the resource cache,
// adds the bar to the "hud" layer and turns frames until it has loaded. It then presses buttons
// and compares a snapshot with the stored picture. Frames carry everything forward, because
// network polling and tweens are steps of the driver's application. The destructor empties the
// layer while the services are still alive.
struct BarGame {
    BarGame(const std::string& assetBase, const fs::path& application, const fs::path& storage)
        : resources(assetBase, application, storage, app().clockPointer(), app().imageDecoder(), app().graphics()) {
        DeviceProfile::current()->resize();
        // Server answers and timers move on only when a frame runs this step, so waiting for a
        // load means turning frames, not sleeping.
        network = app().addFrameStep(FramePhase::Network, "network", [this](double) {
            resources.pollNetwork();
            resources.timers->poll();
        });
        // Tweens advance by the seconds handed to the frame step, so a given number of frames
        // leads to the same point of an animation on each run.
        tweening = app().addFrameStep(FramePhase::Tweens, "tweens", [](double s) { TweenClock::global().advance(s); });
        registerControlsElements(*screenServices.registry);
        registerTablesElements(*screenServices.registry);
        screen.views->mapType<BaseLayoutView>();
        testing::mapScreenInjections(*screen.injector, resources, resources.timers, screen.layers, app().graphics(),
                                     assetBase);
        // The demo machine and the level table, as the demo data holds them.
        registerTablesClasses(store.registry);
        auto list = Array::make();
        for (const char* file : {"Data/VideoPokerSpec12.json", "Data/LevelSpec.json"}) {
            Value spec;
            // A constructor cannot use gtest's fatal assertions, so an unreadable file is recorded
            // as a failure and the loop goes on.
            if (auto problem = devserver::readJson(fs::path(LUMI_DEVSERVER_CONTENT) / file, spec)) ADD_FAILURE() << *problem;
            list->push(spec);
        }
        store.specs.initialize(Value(list));
        // The aliasing constructor with an empty owner gives a pointer that never deletes the
        // specs. The store member keeps ownership, so the pointer is good only while the store
        // lives.
        screen.injector->mapInstance<IGameSpecs>(std::shared_ptr<IGameSpecs>(std::shared_ptr<void>(), &store.specs));
        player->setChips(25000);
        // The same player is mapped under both types, so a class asking for either one sees the
        // same chips.
        screen.injector->mapInstance<VTGSlotsPlayerModel>(player);
        screen.injector->mapInstance<PlayerModel>(player);
        screen.injector->mapInstance(popups);
        for (const char* name : {"LeaveSignal", "TournamentSideBarSlideOutSignal", "TournamentSideBarSlideInSignal"})
            screen.injector->mapInstance(std::make_shared<BaseSignal>(std::string(name)), name);
        // The bar and its sub-screens with the controllers the game pairs them with.
        screen.mediators->map<VideoPokerControlsView, VideoPokerControlsMediator>();
        screen.mediators->map<RateAppView, RateAppMediator>();
        screen.mediators->map<SimpleLevelUpView, SimpleLevelUpMediator>();
        screen.mediators->map<SlotsSideBarView, SlotsSideBarMediator>();
    }
    ~BarGame() {
        screen.layers->layerRemoveChildren("hud", 0, -1, Dispose::Yes);
        // The tween clock is global to the process, so tweens left running would carry over into
        // the next test.
        TweenClock::global().killAll();
    }
    Application& app() { return driver.app(); }

    // Must stay declared before the resources: members are built in declaration order, and the
    // resources' initializer reaches the clock, decoder and graphics through app(), which reads
    // this driver.
    FrameDriver driver{testing::stageConfig(2048, 1152), true, 1024, 576};
    testing::PhoneBundleProfile profile;
    testing::ResourceWiring resources;
    // One turn is a sixtieth of a second, so 30 frames make half a second.
    testing::FrameLoop loop{[this] { driver.advance(1.0 / 60); }};
    Connection network;
    Connection tweening;
    testing::ScreenServicesScope screenServices{resources.fonts, resources.clock};
    testing::ScreenRoot screen{driver.stage()};
    testing::SpecStoreFixture store;
    std::shared_ptr<VTGSlotsPlayerModel> player = std::make_shared<VTGSlotsPlayerModel>();
    std::shared_ptr<PopupQueue> popups = std::make_shared<PopupQueue>();
};

TEST(VideoPokerControlsGoldenTest, the_served_bar_shows_the_balance_the_total_of_three_coins_and_the_draw_button) {
    // The folders are declared before the server and the game, so they are destroyed after both.
    testing::TempFolder assets;
    testing::TempFolder application;
    testing::TempFolder storage;
    fs::copy(LUMI_DEVSERVER_ASSETS, assets.path(), fs::copy_options::recursive);
    testing::LoopbackGameServer server(LUMI_DEVSERVER_CONTENT, assets.path());
    BarGame game(server.assetBase(), application.path(), storage.path());
    auto cacheStep = game.screen.injector->instantiate<LoadResourceCache>();
    game.resources.scheduler->add(cacheStep);
    // The bar is added only after the cache step has completed.
    ASSERT_TRUE(game.loop.until([&] { return cacheStep->isComplete(); }));

    auto bar = std::make_shared<VideoPokerControlsView>(12);
    game.screen.layers->layerAddChild("hud", bar);
    ASSERT_TRUE(game.loop.until([&] { return bar->isLoaded() || bar->tornDown(); }));
    ASSERT_TRUE(bar->isLoaded());
    ASSERT_TRUE(bar->spec());
    EXPECT_EQ(bar->lineBet(), 100) << "the demo machine's line bet at level 1";
    // Two presses take the coins from 1 to 3, and 3 coins at a line bet of 100 make the total of
    // 300.
    for (int i = 0; i < 2; ++i) bar->raiseBetButton()->dispatchEventWith(ui::Button::TRIGGERED);
    EXPECT_EQ(bar->activeLine(), 3);
    EXPECT_EQ(bar->totalBet(), 300);
    bar->hideDealButton();
    game.loop.frames(30);
    testing::expectMatchesGolden(game.driver.snapshot(), "src/tables/view/golden/video_poker_bar.png");
    EXPECT_TRUE(game.resources.log.only("report").empty());

    const auto log = server.log();
    // Shows that the bar's bundle really came over HTTP and was answered with 200.
    EXPECT_NE(std::find(log.begin(), log.end(), "GET /assets/Amf/Phone/VpControls.amf 200"), log.end());
}

}  // namespace
}  // namespace lumi
