// The loading screen as the game puts it up: the start-up step places it on "overlay", its
// bundle comes from the local game server over loopback through the real resource manager and
// bundle cache, its mediator shows it, and the frame is drawn offscreen. The dots run on
// wall-clock timers of their own clock here, so the picture is the same on every run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/model/ConsoleModel.h"
#include "core/process/Process.h"
#include "core/schedule/ProcessManager.h"
#include "core/signals/BaseSignal.h"
#include "core/util/DeviceProfile.h"
#include "core/view/DisplayFactories.h"
#include "core/view/ViewLayerManager.h"
#include "platform/app/FrameDriver.h"
#include "platform/devicefont/DeviceFonts.h"
#include "platform/display/Sprite.h"
#include "platform/image/ImageCodec.h"
#include "platform/inject/Injector.h"
#include "platform/texture/GraphicsContext.h"
#include "platform/time/FakeClock.h"
#include "platform/time/WallClockTimers.h"
#include "platform/tween/TweenClock.h"
#include "platform/ui/Label.h"
#include "platform/ui/Theme.h"
#include "platform/value/Object.h"
#include "resources/resources/ResourceManager.h"
#include "screen/mediator/LoadingViewMediator.h"
#include "screen/view/BaseLayoutView.h"
#include "screen/view/LayoutSubView.h"
#include "screen/view/LoadingView.h"
#include "server/model/ProgressTrackerModel.h"
#include "server/processes/LoadResourceCache.h"
#include "server/processes/ShowLoadingView.h"
#include "support/FrameLoop.h"
#include "support/LoopbackGameServer.h"
#include "support/PhoneBundleProfile.h"
#include "support/ResourceWiring.h"
#include "support/ScreenInjections.h"
#include "support/ScreenRoot.h"
#include "support/ScreenServicesScope.h"
#include "support/StageConfig.h"
#include "support/TempFolder.h"

namespace lumi {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// A small game around the loading screen: the shell offscreen at half the design size, the
// real resource side over loopback, the six layers under a root view whose screens are
// injected and mediated as the composition root does it, the screen classes the start-up step
// makes by name, and the signals and values the mediator uses.
struct Game {
    Game(const std::string& assetBase, const fs::path& application, const fs::path& storage)
        : resources(assetBase, application, storage, app().clockPointer(), app().imageDecoder(), app().graphics()) {
        DeviceProfile::current()->resize();
        network = app().addFrameStep(FramePhase::Network, "network", [this](double) {
            resources.pollNetwork();
            resources.timers->poll();
            screenTimers->poll();
        });
        tweening = app().addFrameStep(FramePhase::Tweens, "tweens", [](double s) { TweenClock::global().advance(s); });

        screen.views->mapType<BaseLayoutView>();
        screen.views->mapType<LayoutSubView>();
        screen.views->mapType<Process>();
        screen.mediators->map<LoadingView, LoadingViewMediator>();
        Injector& in = *screen.injector;
        testing::mapScreenInjections(in, resources, screenTimers, screen.layers, app().graphics(), assetBase);
        in.mapInstance<ProgressTrackerModel>(tracker);
        for (const char* name : {"ShowLoadingViewSignal", "HideLoadingViewSignal", "ShowSpinnerSignal",
                                 "HideSpinnerSignal", "ServiceRetrySignal"}) {
            in.mapInstance<BaseSignal>(std::make_shared<BaseSignal>(std::string(name)), name);
        }
        in.mapValue("appVersion", Value("1.12.33"));
        in.mapValue("isInteractive", Value(Object::make()));
        auto factories = std::make_shared<DisplayFactories>();
        factories->add("LoadingView", [](Injector&, const Value&) { return std::make_shared<LoadingView>(); });
        factories->add("ChipSpinView", [](Injector&, const Value&) {
            auto overlay = std::make_shared<Sprite>();
            overlay->setName("ChipSpin");
            return overlay;
        });
        in.mapInstance<DisplayFactories>(factories);
    }
    ~Game() { screen.layers->layerRemoveChildren("overlay", 0, -1, Dispose::Yes); }

    Application& app() { return driver.app(); }
    void dispatch(const char* signal) { screen.injector->get<BaseSignal>(signal)->dispatch(); }
    std::string consoleText() const {
        std::string all;
        for (const auto& line : resources.console->lines) all += line + "\n";
        return all;
    }

    FrameDriver driver{testing::stageConfig(2048, 1152), true, 1024, 576};
    testing::PhoneBundleProfile profile;
    testing::ResourceWiring resources;
    testing::FrameLoop loop{[this] { driver.advance(1.0 / 30); }};
    FakeClock dotsClock;
    std::shared_ptr<WallClockTimers> screenTimers = std::make_shared<WallClockTimers>(dotsClock);
    std::shared_ptr<ProgressTrackerModel> tracker = std::make_shared<ProgressTrackerModel>();
    Connection network;
    Connection tweening;
    testing::ScreenServicesScope screenServices{resources.fonts, resources.clock};
    testing::ScreenRoot screen{driver.stage()};
};

// The pixel of the window at a point of the design stage (the window is half its size).
uint32_t at(const PixelBuffer& frame, double stageX, double stageY) {
    return frame.pixel(static_cast<int>(stageX / 2), static_cast<int>(stageY / 2)) & 0xFFFFFF;
}
int red(uint32_t rgb) { return static_cast<int>((rgb >> 16) & 0xFF); }
int blue(uint32_t rgb) { return static_cast<int>(rgb & 0xFF); }

TEST(LoadingScreenEndToEnd, the_start_up_step_puts_up_the_served_loading_screen_with_its_dots_and_chips) {
    auto fontFiles = std::make_shared<DeviceFonts>();
    if (!fontFiles->fileFor("OpenSans", false)) GTEST_SKIP() << "the theme's font package is not installed";
    ui::Theme theme(fontFiles);
    lumi::testing::TempFolder assets;
    lumi::testing::TempFolder application;
    lumi::testing::TempFolder storage;
    fs::copy(LUMI_DEVSERVER_ASSETS, assets.path(), fs::copy_options::recursive);
    testing::LoopbackGameServer server(LUMI_DEVSERVER_CONTENT, assets.path());
    Game game(server.assetBase(), application.path(), storage.path());

    // The bundle cache's manifests, as the session loads them before the loading screen.
    auto cacheStep = game.screen.injector->instantiate<LoadResourceCache>();
    game.resources.scheduler->add(cacheStep);
    ASSERT_TRUE(game.loop.until([&] { return cacheStep->isComplete(); }));

    game.screen.layers->layerAddChild("hidden", game.screen.injector->instantiate<ShowLoadingView>());
    ASSERT_TRUE(game.loop.until([] { return LoadingView::instance() != nullptr; }));
    // A show asked for while the screen is still loading its bundle.
    EXPECT_FALSE(LoadingView::instance()->isLoaded());
    game.dispatch("ShowLoadingViewSignal");
    ASSERT_TRUE(game.loop.until([] { return LoadingView::instance()->isLoaded(); })) << game.consoleText();
    const auto screen = LoadingView::instance();
    EXPECT_EQ(screen->parent(), game.screen.layers->getLayer("overlay"));
    EXPECT_EQ(game.screen.layers->getLayer("overlay")->getChildAt(0)->name(), "ChipSpin");
    EXPECT_TRUE(screen->visible());
    ASSERT_EQ(screen->chips().size(), 5u);
    ASSERT_TRUE(screen->spinner());
    EXPECT_FALSE(screen->spinner()->visible());

    game.tracker->setLoadSteps(10);
    game.tracker->setLoadStep(6);  // with nothing downloading: 0.3
    EXPECT_DOUBLE_EQ(screen->progress(), 0.3);
    game.dotsClock.advance(250);
    game.loop.frame();
    EXPECT_EQ(screen->loadingLabel()->text(), "LOADING..");
    EXPECT_EQ(screen->versionNumber()->text(), "1.12.33:1");
    game.loop.frame();

    const PixelBuffer frame = game.driver.snapshot();
    ASSERT_EQ(frame.width(), 1024);
    const fs::path shot = fs::path(LUMI_E2E_ARTIFACTS) / "loading-screen.png";
    ASSERT_TRUE(game.driver.snapshotPng(shot.string()));
    // Chips 0 and 1 lit in gold, 2 to 4 showing their dark slots; the chips' row is centred.
    for (int chip = 0; chip < 5; ++chip) {
        const uint32_t centre = at(frame, 704 + 160 * chip, 688);
        if (chip < 2) {
            EXPECT_GT(red(centre), 200) << "chip " << chip << " lit: " << std::hex << centre;
            EXPECT_LT(blue(centre), 80) << "chip " << chip;
        } else {
            EXPECT_LT(red(centre), 90) << "chip " << chip << " dark: " << std::hex << centre;
        }
    }
    int white = 0;
    for (int y = 800; y < 880; y += 2)
        for (int x = 900; x < 1150; x += 2) white += at(frame, x, y) == 0xFFFFFF;
    EXPECT_GT(white, 20) << "the loading label's text";

    // And as a whole, against the committed picture (LUMI_UPDATE_GOLDEN=1 writes it anew; look
    // at it before committing).
    const std::string golden = std::string(LUMI_SOURCE_DIR) + "/tests/src/screen/endtoend/golden/loading_screen.png";
    if (std::getenv("LUMI_UPDATE_GOLDEN")) {
        fs::create_directories(fs::path(golden).parent_path());
        fs::copy_file(shot, golden, fs::copy_options::overwrite_existing);
    } else {
        std::ifstream in(golden, std::ios::binary);
        ASSERT_TRUE(in) << "no golden image at " << golden;
        const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        const auto expected = ImageCodec::decode(bytes);
        ASSERT_TRUE(expected.ok()) << expected.error;
        ASSERT_EQ(expected.value->width(), frame.width());
        ASSERT_EQ(expected.value->height(), frame.height());
        long off = 0;
        for (int y = 0; y < frame.height(); ++y) {
            for (int x = 0; x < frame.width(); ++x) {
                const uint32_t a = frame.pixel(x, y), b = expected.value->pixel(x, y);
                for (int shift = 0; shift < 32; shift += 8) {
                    if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > 24) {
                        ++off;
                        break;
                    }
                }
            }
        }
        EXPECT_LT(off, frame.width() * frame.height() / 200) << "pixels differ from the golden image";
    }

    const Lines log = server.log();
    EXPECT_NE(std::find(log.begin(), log.end(), "GET /assets/Amf/Phone/Loading.amf 200"), log.end());
    EXPECT_TRUE(game.resources.log.only("report").empty());
}

}  // namespace
}  // namespace lumi
