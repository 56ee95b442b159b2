// The loading screen as the game puts it up: the start-up step places it on "overlay", its
// bundle comes from the local game server over loopback through the real resource manager and
// bundle cache, its mediator shows it, and the frame is drawn offscreen. The dots run on
// wall-clock timers of their own clock here, so the picture is the same on every run.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <sstream>
#include <thread>

#include "core/model/ConsoleModel.h"
#include "core/schedule/ProcessManager.h"
#include "core/signals/BaseSignal.h"
#include "core/signals/CountedSignal.h"
#include "core/util/DeviceProfile.h"
#include "core/util/ViewportUtil.h"
#include "core/view/DisplayFactories.h"
#include "core/view/ViewLayerManager.h"
#include "core/process/Process.h"
#include "platform/app/FrameDriver.h"
#include "platform/devicefont/DeviceFonts.h"
#include "platform/display/DisplayClasses.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/files/ApplicationFolder.h"
#include "platform/files/DiskFolder.h"
#include "platform/http/CurlHttpTransport.h"
#include "platform/http/HttpClient.h"
#include "platform/image/ImageCodec.h"
#include "platform/image/ImageDecoder.h"
#include "platform/inject/ContextViewListener.h"
#include "platform/inject/Injector.h"
#include "platform/inject/MediatorMap.h"
#include "platform/inject/ViewMap.h"
#include "platform/loading/LoaderContext.h"
#include "platform/reflect/GeometryClasses.h"
#include "platform/reflect/ReflectRegistry.h"
#include "platform/text/TextClasses.h"
#include "platform/texture/BitmapFontRegistry.h"
#include "platform/texture/TextureClasses.h"
#include "platform/time/FakeClock.h"
#include "platform/time/SystemClock.h"
#include "platform/time/WallClockTimers.h"
#include "platform/tween/TweenClock.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Theme.h"
#include "platform/ui/UiClasses.h"
#include "platform/value/Object.h"
#include "resources/resources/MobileResourceCache.h"
#include "resources/resources/ResourceManager.h"
#include "resources/resources/ResourceServices.h"
#include "screen/layout/LayoutClasses.h"
#include "screen/mediator/LoadingViewMediator.h"
#include "screen/view/BaseLayoutView.h"
#include "screen/view/LayoutSubView.h"
#include "screen/view/LoadingView.h"
#include "screen/view/ScreenServices.h"
#include "server/model/ProgressTrackerModel.h"
#include "server/processes/LoadResourceCache.h"
#include "server/processes/ShowLoadingView.h"
#include "server/service/AssetUrlBuilder.h"
#include "server/service/ServiceRegistry.h"
#include "src/resources/support/ResourceTestBed.h"
#include "support/RecordingConsole.h"
#include "support/TempFolder.h"
#include "tools/devserver/DevServer.h"

namespace lumi {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

template <typename T>
std::shared_ptr<T> unowned(T* object) {
    return std::shared_ptr<T>(std::shared_ptr<void>(), object);
}

// The local game server on a free loopback port, on a thread of its own, with its request log.
class LocalServer {
public:
    explicit LocalServer(const fs::path& assets) {
        devserver::DevServerSettings settings;
        settings.contentDir = LUMI_DEVSERVER_CONTENT;
        settings.assetsDir = assets;
        settings.log = [this](const std::string& line) {
            std::lock_guard lock(mutex_);
            log_.push_back(line);
        };
        server_ = std::make_unique<devserver::DevServer>(settings);
        if (auto problem = server_->load()) throw std::runtime_error(*problem);
        port_ = server_->bind(0);
        if (port_ <= 0) throw std::runtime_error("no free port");
        thread_ = std::thread([this] { server_->run(); });
    }
    ~LocalServer() {
        server_->stop();
        thread_.join();
    }
    std::string assetBase() const { return "http://127.0.0.1:" + std::to_string(port_) + "/assets/"; }
    Lines log() {
        std::lock_guard lock(mutex_);
        return log_;
    }

private:
    std::unique_ptr<devserver::DevServer> server_;
    int port_ = -1;
    std::thread thread_;
    std::mutex mutex_;
    Lines log_;
};

// A small game around the loading screen: the shell offscreen at half the design size, the
// resource manager and bundle cache over curl and the disk, the six layers under a root view
// whose screens are injected and mediated as the composition root does it, the screen
// classes the start-up step makes by name, and the signals and values the mediator uses.
struct Game {
    Game(const std::string& assetBase, const fs::path& application, const fs::path& storage)
        : appFolder(application), storageFolder(storage), assets(std::make_shared<AssetUrlBuilder>(assetBase)) {
        DeviceProfile::setCurrent(&DeviceProfile::DEVICE_PROFILE_PHONE);
        DeviceProfile::setUseBundles(true);
        DeviceProfile::current()->resize();

        LoaderContext::Services loading;
        loading.http = http;
        loading.application = unowned<const IReadableFolder>(&appFolder);
        loading.storage = unowned<const IReadableFolder>(&storageFolder);
        loading.images = app().imageDecoder();
        loading.clock = unowned<const IClock>(&clock);
        LoaderPolicy policy;
        policy.trustUrl(assetBase);
        loaders = std::make_shared<LoaderContext>(std::move(loading), std::move(policy));
        MobileResourceCache::Environment env;
        env.scheduler = scheduler;
        env.applicationFolder = &appFolder;
        env.storageFolder = &storageFolder;
        env.profileName = [] { return std::string("Phone"); };
        cache = std::make_shared<MobileResourceCache>(std::move(env));
        services->cache = cache;
        services->loaders = loaders;
        services->statistics = statistics;
        services->registry = serviceRegistry;
        services->errors = errors;
        services->console = console;
        services->graphics = app().graphics();
        services->images = app().imageDecoder();
        services->fonts = fonts;
        ResourceManager::Collaborators c;
        c.scheduler = scheduler;
        c.console = console;
        c.assetUrlBuilder = assets;
        c.statistics = statistics;
        c.cache = cache;
        c.restoreComplete = restore;
        c.services = services;
        c.timers = networkTimers;
        c.errors = errors;
        manager = std::make_shared<ResourceManager>(std::move(c));

        network = app().addFrameStep(FramePhase::Network, "network", [this](double) {
            http->poll();
            loaders->poll();
            networkTimers->poll();
            screenTimers->poll();
        });
        tweening = app().addFrameStep(FramePhase::Tweens, "tweens", [](double s) { TweenClock::global().advance(s); });

        registerGeometryClasses(*registry);
        registerTextureClasses(*registry);
        registerDisplayClasses(*registry);
        registerTextClasses(*registry, fonts);
        ui::registerUiClasses(*registry);
        registerLayoutClasses(*registry);
        ui::Label::propertyRegistry() = registry;
        ScreenServices::setRegistry(registry);
        ScreenServices::setClock(&clock);

        app().stage().addChild(root);
        views->mapType<BaseLayoutView>();
        views->mapType<LayoutSubView>();
        views->mapType<Process>();
        mediators->map<LoadingView, LoadingViewMediator>();
        layers->setRootView(root);
        for (const char* layer : {"hidden", "game", "hud", "popup", "overlay", "floater"}) layers->addLayer(layer);
        in->mapInstance<ResourceManager>(manager);
        in->mapInstance<ProcessManager>(scheduler);
        in->mapInstance<WallClockTimers>(screenTimers);
        in->mapInstance<ViewLayerManager>(layers);
        in->mapInstance<ConsoleModel>(console);
        in->mapInstance<ProgressTrackerModel>(tracker);
        in->mapInstance<GraphicsContext>(app().graphics());
        for (const char* name : {"ShowLoadingViewSignal", "HideLoadingViewSignal", "ShowSpinnerSignal",
                                 "HideSpinnerSignal", "ServiceRetrySignal"}) {
            in->mapInstance<BaseSignal>(std::make_shared<BaseSignal>(std::string(name)), name);
        }
        in->mapValue("appVersion", Value("1.12.33"));
        in->mapValue("staticDataVersion", Value("1"));
        in->mapValue("isInteractive", Value(Object::make()));
        in->mapValue("assetsUrl", Value(assetBase));
        in->mapValue("staticDataVersion", Value("1"));
        in->mapInstance<IResourceCache>(cache);
        in->mapInstance<IResourceManager>(manager);
        auto factories = std::make_shared<DisplayFactories>();
        factories->add("LoadingView", [](Injector&, const Value&) { return std::make_shared<LoadingView>(); });
        factories->add("ChipSpinView", [](Injector&, const Value&) {
            auto overlay = std::make_shared<Sprite>();
            overlay->setName("ChipSpin");
            return overlay;
        });
        in->mapInstance<DisplayFactories>(factories);
    }
    ~Game() {
        layers->layerRemoveChildren("overlay", 0, -1, Dispose::Yes);
        ScreenServices::reset();
        ui::Label::propertyRegistry() = nullptr;
        BaseLayoutView::resetSharedState();
        DeviceProfile::setCurrent(nullptr);
        DeviceProfile::setUseBundles(false);
        // The profile's resize set the viewport's scales for the whole process.
        ViewportUtil::reset();
    }

    Application& app() { return driver.app(); }
    void frame() {
        driver.advance(1.0 / 30);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // Frames until the predicate holds, for at most 10 s of wall-clock time.
    bool frameUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done() && std::chrono::steady_clock::now() < deadline) frame();
        return done();
    }
    void dispatch(const char* signal) { in->get<BaseSignal>(signal)->dispatch(); }
    std::string consoleText() const {
        std::string all;
        for (const auto& line : console->lines) all += line + "\n";
        return all;
    }

    FrameDriver driver{[] {
                           ApplicationConfig config;
                           config.stageWidth = 2048;
                           config.stageHeight = 1152;
                           return config;
                       }(),
                       true, 1024, 576};
    SystemClock clock;
    FakeClock dotsClock;
    ApplicationFolder appFolder;
    DiskFolder storageFolder;
    std::shared_ptr<HttpClient> http = std::make_shared<HttpClient>(std::make_unique<CurlHttpTransport>());
    std::shared_ptr<ProcessManager> scheduler = std::make_shared<ProcessManager>(app().clockPointer(), clock);
    std::shared_ptr<WallClockTimers> networkTimers = std::make_shared<WallClockTimers>(clock);
    std::shared_ptr<WallClockTimers> screenTimers = std::make_shared<WallClockTimers>(dotsClock);
    std::shared_ptr<LoaderContext> loaders;
    std::shared_ptr<MobileResourceCache> cache;
    lumi::testing::ResourceLog log;
    std::shared_ptr<lumi::testing::RecordingStatistics> statistics = std::make_shared<lumi::testing::RecordingStatistics>(log);
    std::shared_ptr<lumi::testing::RecordingResourceErrors> errors = std::make_shared<lumi::testing::RecordingResourceErrors>(log);
    std::shared_ptr<lumi::testing::RecordingConsole> console = std::make_shared<lumi::testing::RecordingConsole>();
    std::shared_ptr<ServiceRegistry> serviceRegistry = std::make_shared<ServiceRegistry>();
    std::shared_ptr<BitmapFontRegistry> fonts = std::make_shared<BitmapFontRegistry>();
    std::shared_ptr<CountedSignal> restore = std::make_shared<CountedSignal>(0, "RestoreCompleteSignal");
    std::shared_ptr<ResourceServices> services = std::make_shared<ResourceServices>();
    std::shared_ptr<AssetUrlBuilder> assets;
    std::shared_ptr<ResourceManager> manager;
    std::shared_ptr<ProgressTrackerModel> tracker = std::make_shared<ProgressTrackerModel>();
    Connection network;
    Connection tweening;

    std::shared_ptr<ReflectRegistry> registry = std::make_shared<ReflectRegistry>();
    std::shared_ptr<ui::LayoutGroup> root = std::make_shared<ui::LayoutGroup>();
    std::shared_ptr<Injector> in = Injector::create();
    std::shared_ptr<ViewMap> views = std::make_shared<ViewMap>(in, root);
    std::shared_ptr<MediatorMap> mediators = std::make_shared<MediatorMap>(in, root);
    ContextViewListener listener{root, views.get(), mediators.get()};
    std::shared_ptr<ViewLayerManager> layers = std::make_shared<ViewLayerManager>();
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
    LocalServer server(assets.path());
    Game game(server.assetBase(), application.path(), storage.path());

    // The bundle cache's manifests, as the session loads them before the loading screen.
    auto cacheStep = game.in->instantiate<LoadResourceCache>();
    game.scheduler->add(cacheStep);
    ASSERT_TRUE(game.frameUntil([&] { return cacheStep->isComplete(); }));

    game.layers->layerAddChild("hidden", game.in->instantiate<ShowLoadingView>());
    ASSERT_TRUE(game.frameUntil([] { return LoadingView::instance() != nullptr; }));
    // A show asked for while the screen is still loading its bundle.
    EXPECT_FALSE(LoadingView::instance()->isLoaded());
    game.dispatch("ShowLoadingViewSignal");
    ASSERT_TRUE(game.frameUntil([] { return LoadingView::instance()->isLoaded(); })) << game.consoleText();
    const auto screen = LoadingView::instance();
    EXPECT_EQ(screen->parent(), game.layers->getLayer("overlay"));
    EXPECT_EQ(game.layers->getLayer("overlay")->getChildAt(0)->name(), "ChipSpin");
    EXPECT_TRUE(screen->visible());
    ASSERT_EQ(screen->chips().size(), 5u);
    ASSERT_TRUE(screen->spinner());
    EXPECT_FALSE(screen->spinner()->visible());

    game.tracker->setLoadSteps(10);
    game.tracker->setLoadStep(6);  // with nothing downloading: 0.3
    EXPECT_DOUBLE_EQ(screen->progress(), 0.3);
    game.dotsClock.advance(250);
    game.frame();
    EXPECT_EQ(screen->loadingLabel()->text(), "LOADING..");
    EXPECT_EQ(screen->versionNumber()->text(), "1.12.33:1");
    game.frame();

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
    EXPECT_TRUE(game.log.only("report").empty());
}

}  // namespace
}  // namespace lumi
