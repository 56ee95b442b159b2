// The video poker machine as the game builds it: the screen "VpJacks" with its control bar,
// their bundles from the local game server over loopback through the real resource manager
// and bundle cache, and the demo machine "Jacks Or Better" from the demo data. A hand is played
// with the server's answers handed to the screen as the service hands them on, and drawn
// offscreen after the deal's flips, at the result and with the banner blinked off
// (LUMI_UPDATE_GOLDEN=1 writes the pictures anew).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "controls/util/ControlsClasses.h"
#include "core/util/DeviceProfile.h"
#include "core/util/PopupQueue.h"
#include "core/view/ViewLayerManager.h"
#include "extras/mediator/slots/SlotsSideBarMediator.h"
#include "extras/view/slots/SlotsSideBarView.h"
#include "lobby/mediator/levelUp/SimpleLevelUpMediator.h"
#include "lobby/view/levelUp/SimpleLevelUpView.h"
#include "platform/app/FrameDriver.h"
#include "platform/display/Image.h"
#include "platform/display/Touch.h"
#include "platform/display/TouchEvent.h"
#include "platform/tween/TweenClock.h"
#include "platform/ui/Button.h"
#include "platform/value/Array.h"
#include "server/model/VTGSlotsPlayerModel.h"
#include "server/processes/LoadResourceCache.h"
#include "social/mediator/RateAppMediator.h"
#include "social/view/RateAppView.h"
#include "src/server/support/SpecStoreFixture.h"
#include "src/tables/support/VideoPokerScreenBed.h"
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
#include "tables/mediator/VideoPokerControlsMediator.h"
#include "tables/mediator/VideoPokerMediator.h"
#include "tables/util/TablesClasses.h"
#include "tables/view/VideoPokerControlsView.h"
#include "tables/view/VideoPokerView.h"
#include "tools/devserver/JsonFile.h"

namespace lumi {
namespace {

namespace fs = std::filesystem;

// Assembles a running video poker machine: frame driver, resource wiring, injector, demo specs,
// player, and the mediators for the screen and its bar. The test loads the cache, adds the screen
// to the "game" layer and plays a hand through the real buttons. Requests end in a recording
// service, and the test itself sends the answers back through named signals. Frames turned between
// these steps let loads, flips and blinking advance before a picture is compared. The destructor
// removes the screen before any member is destroyed.
struct MachineGame {
    MachineGame(const std::string& assetBase, const fs::path& application, const fs::path& storage)
        : resources(assetBase, application, storage, app().clockPointer(), app().imageDecoder(), app().graphics()) {
        DeviceProfile::current()->resize();
        network = app().addFrameStep(FramePhase::Network, "network", [this](double) {
            // Loads finish only through this polling, so the test's waits have to turn frames.
            resources.pollNetwork();
            resources.timers->poll();
        });
        tweening = app().addFrameStep(FramePhase::Tweens, "tweens", [](double s) { TweenClock::global().advance(s); });
        // The cards turn by the machine's own animations.
        ScreenServices::setAnimationManagerFactory([] { return std::make_unique<ControlsAnimationManager>(); });
        registerControlsElements(*screenServices.registry);
        registerTablesElements(*screenServices.registry);
        screen.views->mapType<BaseLayoutView>();
        testing::mapScreenInjections(*screen.injector, resources, resources.timers, screen.layers, app().graphics(),
                                     assetBase);
        registerTablesClasses(store.registry);
        auto list = Array::make();
        for (const char* file : {"Data/VideoPokerSpec12.json", "Data/LevelSpec.json"}) {
            Value spec;
            // A file that cannot be read marks the test as failed without leaving the constructor,
            // where fatal assertions are not allowed.
            if (auto problem = devserver::readJson(fs::path(LUMI_DEVSERVER_CONTENT) / file, spec)) ADD_FAILURE() << *problem;
            list->push(spec);
        }
        store.specs.initialize(Value(list));
        auto& in = *screen.injector;
        // A non-owning pointer: the empty owner means the injector never deletes the specs, which
        // belong to the store member.
        in.mapInstance<IGameSpecs>(std::shared_ptr<IGameSpecs>(std::shared_ptr<void>(), &store.specs));
        player->setChips(25000);
        in.mapInstance<VTGSlotsPlayerModel>(player);
        in.mapInstance<PlayerModel>(player);
        in.mapInstance(popups);
        // Requests from the screen land in this recorder, where the test compares them as strings.
        // No server plays the hand.
        in.mapInstance<IVideoPokerService>(service);
        for (const char* name : {"LeaveSignal", "TournamentSideBarSlideOutSignal", "TournamentSideBarSlideInSignal",
                                 "VideoPokerDealResponse", "VideoPokerDrawResponse", "VideoPokerFailureResponse"})
            in.mapInstance(std::make_shared<BaseSignal>(std::string(name)), name);
        // As the game does, a view leaves its mediator at the end of the frame, so the bar
        // moved from "hidden" into its host keeps its own.
        screen.mediators->setTearDownQueue(
            [this](std::function<void()> work) { app().destructionQueue().defer(std::move(work)); });
        screen.mediators->map<VideoPokerView, VideoPokerMediator>();
        screen.mediators->map<VideoPokerControlsView, VideoPokerControlsMediator>();
        screen.mediators->map<RateAppView, RateAppMediator>();
        screen.mediators->map<SimpleLevelUpView, SimpleLevelUpMediator>();
        screen.mediators->map<SlotsSideBarView, SlotsSideBarMediator>();
    }
    ~MachineGame() {
        // Runs in the destructor's body, before the members go, so the screen is disposed while
        // its injector, resources and layers still exist.
        screen.layers->layerRemoveChildren("game", 0, -1, Dispose::Yes);
        // The clock is shared by the whole process, and tweens left on it would run on in later
        // tests.
        TweenClock::global().killAll();
    }
    Application& app() { return driver.app(); }
    // Fetches the signal mapped under this name in the constructor and dispatches the record on
    // it, so whoever was injected with that name receives the answer as if the service had sent
    // it.
    void answer(const char* signal, const std::shared_ptr<HostObject>& record) {
        screen.injector->get<BaseSignal>(signal)->dispatch(Value(record));
    }

    // Comes first because the resources are initialized through app(), which needs a finished
    // driver.
    FrameDriver driver{testing::stageConfig(2048, 1152), true, 1024, 576};
    testing::PhoneBundleProfile profile;
    testing::ResourceWiring resources;
    // At a sixtieth of a second for a turn, the frame counts in the test are times: 60 frames are
    // one second, 90 are one and a half.
    testing::FrameLoop loop{[this] { driver.advance(1.0 / 60); }};
    Connection network;
    Connection tweening;
    testing::ScreenServicesScope screenServices{resources.fonts, resources.clock};
    testing::ScreenRoot screen{driver.stage()};
    testing::SpecStoreFixture store;
    std::shared_ptr<VTGSlotsPlayerModel> player = std::make_shared<VTGSlotsPlayerModel>();
    std::shared_ptr<PopupQueue> popups = std::make_shared<PopupQueue>();
    std::shared_ptr<testing::RecordingVideoPoker> service = std::make_shared<testing::RecordingVideoPoker>();
};

// Sends an ended touch straight to the target. No hit test takes place, so the point (0, 0) does
// not have to lie on the card, but the touch must name its target itself.
void touchEnds(const std::shared_ptr<DisplayObject>& target) {
    Touch touch(1, TouchPhase::Ended, Point{0, 0});
    touch.setTarget(target);
    TouchEvent event({touch});
    target->dispatchEvent(event);
}

TEST(VideoPokerScreenGoldenTest, a_served_machine_deals_holds_draws_and_blinks_its_result) {
    testing::TempFolder assets;
    testing::TempFolder application;
    testing::TempFolder storage;
    fs::copy(LUMI_DEVSERVER_ASSETS, assets.path(), fs::copy_options::recursive);
    testing::LoopbackGameServer server(LUMI_DEVSERVER_CONTENT, assets.path());
    MachineGame game(server.assetBase(), application.path(), storage.path());
    auto cacheStep = game.screen.injector->instantiate<LoadResourceCache>();
    game.resources.scheduler->add(cacheStep);
    ASSERT_TRUE(game.loop.until([&] { return cacheStep->isComplete(); }));

    // The id 12 matches the spec read from VideoPokerSpec12.json, and it comes back in the
    // recorded requests.
    auto view = std::make_shared<VideoPokerView>(12, "VpJacks");
    game.screen.layers->layerAddChild("game", view);
    ASSERT_TRUE(game.loop.until([&] { return view->isLoaded() || view->tornDown(); }));
    ASSERT_TRUE(view->isLoaded());
    // Fatal, because the cards are indexed below.
    ASSERT_EQ(view->cards().size(), 5u);
    // The cast of a null pointer is null too, so this catches a missing mediator as well as one of
    // another class.
    ASSERT_TRUE(std::dynamic_pointer_cast<VideoPokerMediator>(game.screen.mediators->mediatorOf(view)));
    // The cast is unchecked and relies on the screen's control bar being of this class.
    auto bar = std::static_pointer_cast<VideoPokerControlsView>(view->controlsView());
    for (int i = 0; i < 2; ++i) bar->raiseBetButton()->dispatchEventWith(ui::Button::TRIGGERED);
    game.loop.frames(30);

    bar->dealButton()->dispatchEventWith(ui::Button::TRIGGERED);
    // Machine 12, line bet 100 and 3 coins: two presses raised the coins from 1 to 3.
    EXPECT_EQ(game.service->calls, std::vector<std::string>{"deal 12 100 3"});
    // The new balance is the 25000 chips less the bet of 3 times 100, which is 24700.
    game.answer("VideoPokerDealResponse", testing::VideoPokerScreenBed::dealt({"Qh", "Qs", "7c", "4d", "Zs"}, 24700));
    game.loop.frames(60);
    // Touching the two queens holds them. They are cards 0 and 1, so the draw request below names
    // the other three, 2, 3 and 4.
    touchEnds(view->cards()[0]);
    touchEnds(view->cards()[1]);
    testing::expectMatchesGolden(game.driver.snapshot(), "src/tables/view/golden/video_poker_dealt.png");

    bar->drawButton()->dispatchEventWith(ui::Button::TRIGGERED);
    EXPECT_EQ(game.service->calls.back(), "draw 12 [2,3,4] false");
    game.answer("VideoPokerDrawResponse",
                testing::VideoPokerScreenBed::drawn({"Qh", "Qs", "Qc", "2d", "9h"}, 7, 900, 25600, 40));
    game.loop.frames(90);
    EXPECT_EQ(view->resultText(), "3 OF A KIND");
    EXPECT_EQ(game.player->tableBalance(), 25600);
    testing::expectMatchesGolden(game.driver.snapshot(), "src/tables/view/golden/video_poker_result.png");
    // With the 90 frames before, this is 150 frames or 2.5 seconds after the answer, a moment when
    // the banner is hidden. Changing either count can shift the blink and with it the pictures.
    game.loop.frames(60);
    EXPECT_FALSE(view->getControl("Result")->visible()) << "blinked off";
    testing::expectMatchesGolden(game.driver.snapshot(), "src/tables/view/golden/video_poker_blinked.png");
    EXPECT_TRUE(game.resources.log.only("report").empty());

    const auto log = server.log();
    // Confirms that the screen's bundle was fetched from the loopback server and answered with
    // 200.
    EXPECT_NE(std::find(log.begin(), log.end(), "GET /assets/Amf/Phone/VpJacks.amf 200"), log.end());
}

}  // namespace
}  // namespace lumi
