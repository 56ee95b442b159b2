// A message box as the game opens one: "DisplayMessageBoxSignal" with a two-button record, the
// box's bundle from the local game server over loopback through the real resource manager and
// bundle cache, its mediator filling it, the frame drawn offscreen; then its second button is
// pressed and the box hides and leaves "popup". The animation engine comes with the controls
// library; a plain-tween stand-in plays the bundle's "OnShow" and "OnHide" here.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <mutex>
#include <thread>

#include "core/command/DisplayMessageBoxCommand.h"
#include "core/command/NamedSignalCommandMap.h"
#include "core/model/ConsoleModel.h"
#include "core/model/MessageBoxData.h"
#include "core/record/FunctionValue.h"
#include "core/schedule/MiniProcessManager.h"
#include "core/schedule/ProcessManager.h"
#include "core/signals/CountedSignal.h"
#include "core/signals/DisplayMessageBoxSignal.h"
#include "core/util/DeviceProfile.h"
#include "core/util/ViewportUtil.h"
#include "core/view/DisplayFactories.h"
#include "core/view/ViewLayerManager.h"
#include "platform/app/FrameDriver.h"
#include "platform/devicefont/DeviceFonts.h"
#include "platform/display/DisplayClasses.h"
#include "platform/display/Stage.h"
#include "platform/files/ApplicationFolder.h"
#include "platform/files/DiskFolder.h"
#include "platform/http/CurlHttpTransport.h"
#include "platform/http/HttpClient.h"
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
#include "platform/time/SystemClock.h"
#include "platform/time/WallClockTimers.h"
#include "platform/tween/TweenClock.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Theme.h"
#include "platform/ui/UiClasses.h"
#include "platform/ui/UiListClasses.h"
#include "resources/resources/MobileResourceCache.h"
#include "resources/resources/ResourceManager.h"
#include "resources/resources/ResourceServices.h"
#include "screen/context/MessageBoxBindings.h"
#include "screen/layout/LayoutClasses.h"
#include "screen/view/BaseLayoutView.h"
#include "screen/view/MessageBoxView.h"
#include "screen/view/ScreenServices.h"
#include "server/model/VTGSlotsPlayerModel.h"
#include "server/processes/LoadResourceCache.h"
#include "server/service/AssetUrlBuilder.h"
#include "server/service/ServiceRegistry.h"
#include "src/resources/support/ResourceTestBed.h"
#include "src/screen/support/PlainTweenAnimations.h"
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
class BoxServer {
public:
    explicit BoxServer(const fs::path& assets) {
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
    ~BoxServer() {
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

// A small game around the message box: the shell offscreen at half the design size, the
// resource manager and bundle cache over curl and the disk, the layers under a root view whose
// screens are injected and mediated as the composition root does it, and the box's command.
struct BoxGame {
    BoxGame(const std::string& assetBase, const fs::path& application, const fs::path& storage)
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
        c.timers = timers;
        c.errors = errors;
        manager = std::make_shared<ResourceManager>(std::move(c));

        network = app().addFrameStep(FramePhase::Network, "network", [this](double) {
            http->poll();
            loaders->poll();
            timers->poll();
        });
        tweening = app().addFrameStep(FramePhase::Tweens, "tweens", [](double s) { TweenClock::global().advance(s); });

        registerGeometryClasses(*registry);
        registerTextureClasses(*registry);
        registerDisplayClasses(*registry);
        registerTextClasses(*registry, fonts);
        ui::registerUiClasses(*registry);
        ui::registerUiListClasses(*registry);
        registerLayoutClasses(*registry);
        ui::Label::propertyRegistry() = registry;
        ScreenServices::setRegistry(registry);
        ScreenServices::setClock(&clock);

        app().stage().addChild(root);
        views->mapType<BaseLayoutView>();
        layers->setRootView(root);
        for (const char* layer : {"hidden", "game", "hud", "popup", "overlay", "floater"}) layers->addLayer(layer);
        in->mapInstance<ResourceManager>(manager);
        in->mapInstance<ProcessManager>(scheduler);
        in->mapInstance<WallClockTimers>(timers);
        in->mapInstance<ViewLayerManager>(layers);
        in->mapInstance<ConsoleModel>(console);
        in->mapInstance<GraphicsContext>(app().graphics());
        in->mapInstance<VTGSlotsPlayerModel>(player);
        in->mapValue("assetsUrl", Value(assetBase));
        in->mapValue("staticDataVersion", Value("1"));
        in->mapInstance<IResourceCache>(cache);
        in->mapInstance<IResourceManager>(manager);
        in->mapInstance<DisplayFactories>(factories);
        MessageBoxBindings::registerScreen(*factories);
        MessageBoxBindings::pairMediator(*mediators);
        signal = commands.mapSignalClass<DisplayMessageBoxSignal, DisplayMessageBoxCommand>();
    }
    ~BoxGame() {
        layers->layerRemoveChildren("popup", 0, -1, Dispose::Yes);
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
    std::shared_ptr<MessageBoxView> box() const {
        return std::dynamic_pointer_cast<MessageBoxView>(layers->layerGetChildByName("popup", "MessageBox"));
    }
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
    ApplicationFolder appFolder;
    DiskFolder storageFolder;
    std::shared_ptr<HttpClient> http = std::make_shared<HttpClient>(std::make_unique<CurlHttpTransport>());
    std::shared_ptr<ProcessManager> scheduler = std::make_shared<ProcessManager>(app().clockPointer(), clock);
    std::shared_ptr<WallClockTimers> timers = std::make_shared<WallClockTimers>(clock);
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
    std::shared_ptr<VTGSlotsPlayerModel> player = std::make_shared<VTGSlotsPlayerModel>();
    std::shared_ptr<DisplayFactories> factories = std::make_shared<DisplayFactories>();
    Connection network;
    Connection tweening;

    std::shared_ptr<ReflectRegistry> registry = std::make_shared<ReflectRegistry>();
    std::shared_ptr<ui::LayoutGroup> root = std::make_shared<ui::LayoutGroup>();
    std::shared_ptr<Injector> in = Injector::create();
    std::shared_ptr<ViewMap> views = std::make_shared<ViewMap>(in, root);
    std::shared_ptr<MediatorMap> mediators = std::make_shared<MediatorMap>(in, root);
    ContextViewListener listener{root, views.get(), mediators.get()};
    std::shared_ptr<ViewLayerManager> layers = std::make_shared<ViewLayerManager>();
    NamedSignalCommandMap commands{in};
    std::shared_ptr<DisplayMessageBoxSignal> signal;
};

// The pixel of the window at a point of the design stage (the window is half its size).
uint32_t at(const PixelBuffer& frame, double stageX, double stageY) {
    return frame.pixel(static_cast<int>(stageX / 2), static_cast<int>(stageY / 2)) & 0xFFFFFF;
}
int red(uint32_t rgb) { return static_cast<int>((rgb >> 16) & 0xFF); }
int green(uint32_t rgb) { return static_cast<int>((rgb >> 8) & 0xFF); }

TEST(MessageBoxEndToEnd, a_served_two_button_box_shows_and_its_second_button_hides_it_and_frees_popup) {
    auto fontFiles = std::make_shared<DeviceFonts>();
    if (!fontFiles->fileFor("OpenSans", false)) GTEST_SKIP() << "the theme's font package is not installed";
    ui::Theme theme(fontFiles);
    lumi::testing::TempFolder assets;
    lumi::testing::TempFolder application;
    lumi::testing::TempFolder storage;
    fs::copy(LUMI_DEVSERVER_ASSETS, assets.path(), fs::copy_options::recursive);
    BoxServer server(assets.path());
    BoxGame game(server.assetBase(), application.path(), storage.path());

    auto cacheStep = game.in->instantiate<LoadResourceCache>();
    game.scheduler->add(cacheStep);
    ASSERT_TRUE(game.frameUntil([&] { return cacheStep->isComplete(); }));

    Lines pressed;
    auto record = std::make_shared<MessageBoxData>();
    record->title = "LEAVE THE TABLE?";
    record->message = "Your seat is kept for five minutes.";
    record->button1Text = "STAY";
    record->button2Text = "LEAVE";
    for (auto [slot, name] : {std::pair{&record->callbackAction1, "stay"}, std::pair{&record->callbackAction2, "leave"}}) {
        *slot = Value(std::make_shared<FunctionValue>([&pressed, name = std::string(name)](std::span<const Value>) {
            pressed.push_back(name);
            return Value();
        }));
    }
    game.signal->dispatch(Value(std::shared_ptr<HostObject>(record)));
    ASSERT_TRUE(game.box()) << "on popup at once";
    game.box()->setAnimationManager(std::make_unique<testing::PlainTweenAnimations>(TweenClock::global()));
    ASSERT_TRUE(game.frameUntil([&] { return game.box()->isLoaded(); })) << game.consoleText();
    const auto box = game.box();
    ASSERT_TRUE(game.frameUntil([&] { return !box->viewProcessManager()->hasAnimation("OnShow"); }));
    EXPECT_EQ(box->titleLabel()->text(), "LEAVE THE TABLE?");
    EXPECT_EQ(box->messageLabel()->text(), "Your seat is kept for five minutes.");
    EXPECT_EQ(box->messageButton1()->label(), "STAY");
    EXPECT_EQ(box->messageButton2()->label(), "LEAVE");
    EXPECT_FALSE(box->messageButton3()->visible());
    game.frame();

    const PixelBuffer frame = game.driver.snapshot();
    const fs::path shot = fs::path(LUMI_ARTIFACT_DIR) / "message-box.png";
    ASSERT_TRUE(game.driver.snapshotPng(shot.string()));
    // The first button green and the second red, where the layout puts them; the single one
    // between them is hidden, so its place shows the box's own colour.
    const uint32_t first = at(frame, 524 + 120 + 30, 226 + 540 + 20);
    const uint32_t second = at(frame, 524 + 540 + 30, 226 + 540 + 20);
    EXPECT_GT(green(first), red(first)) << std::hex << first;
    EXPECT_GT(red(second), green(second)) << std::hex << second;
    EXPECT_EQ(at(frame, 524 + 500, 226 + 540 + 20), 0x2B1B4Au) << "the panel between the two buttons";

    game.box()->messageButton2()->dispatchEventWith(ui::Button::TRIGGERED);
    EXPECT_EQ(pressed, Lines{"leave"});
    ASSERT_TRUE(box->viewProcessManager()->hasAnimation("OnHide"));
    game.frame();
    EXPECT_TRUE(game.box()) << "it stays while it hides";
    ASSERT_TRUE(game.frameUntil([&] { return !game.box(); })) << game.consoleText();
    EXPECT_EQ(game.layers->getLayer("popup")->numChildren(), 0);
    EXPECT_EQ(pressed, Lines{"leave"});

    const Lines log = server.log();
    EXPECT_NE(std::find(log.begin(), log.end(), "GET /assets/Amf/Phone/MessageBox.amf 200"), log.end());
    EXPECT_TRUE(game.log.only("report").empty());
}

}  // namespace
}  // namespace lumi
