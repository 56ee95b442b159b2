// A screen built from real bundles: the demo bundles come from the local game server on
// loopback through the real resource manager and bundle cache, the application shell runs
// headless with the offscreen renderer, and the frames are driven by hand with a short sleep
// between them (the server answers on a thread of its own). Every wait is bounded.
//
// The screen's bundle and its badge's are asked for together, so either may answer first; the
// run is made once with each held back, and what it checks holds for both orders.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <sstream>
#include <thread>

#include "core/context/SceneGameContext.h"
#include "core/controller/IStatsController.h"
#include "core/schedule/MiniProcessManager.h"
#include "core/schedule/ProcessManager.h"
#include "core/signals/ActivityIndicatorSignal.h"
#include "core/signals/BaseSignal.h"
#include "core/signals/CountedSignal.h"
#include "core/util/DeviceProfile.h"
#include "core/util/PopupQueue.h"
#include "core/util/Queueable.h"
#include "core/view/ViewLayerManager.h"
#include "platform/app/FrameDriver.h"
#include "platform/devicefont/DeviceFonts.h"
#include "platform/display/DisplayClasses.h"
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
#include "platform/texture/BitmapFontRegistry.h"
#include "platform/texture/GraphicsContext.h"
#include "platform/texture/TextureClasses.h"
#include "platform/time/SystemClock.h"
#include "platform/time/WallClockTimers.h"
#include "platform/ui/AnchorLayout.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Theme.h"
#include "platform/ui/UiClasses.h"
#include "platform/value/Array.h"
#include "resources/resources/MobileResourceCache.h"
#include "resources/resources/ResourceBundle.h"
#include "resources/resources/ResourceManager.h"
#include "resources/resources/ResourceServices.h"
#include "resources/sounds/MiniSoundManager.h"
#include "resources/sounds/SoundManager.h"
#include "resources/sounds/SoundServices.h"
#include "screen/layout/LayoutClasses.h"
#include "screen/mediator/BaseLayoutViewMediator.h"
#include "screen/view/BaseLayoutView.h"
#include "screen/view/ScreenServices.h"
#include "server/model/ExperimentModel.h"
#include "server/model/PlayerModel.h"
#include "server/model/ProgressTrackerModel.h"
#include "server/processes/LoadResourceCache.h"
#include "server/service/AssetUrlBuilder.h"
#include "server/service/ServiceRegistry.h"
#include "src/resources/support/ResourceTestBed.h"
#include "support/GoldenImage.h"
#include "support/RecordingConsole.h"
#include "support/TempFolder.h"
#include "tools/devserver/DevServer.h"

using namespace lumi;
namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

namespace {

std::string readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void writeBytes(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

template <typename T>
std::shared_ptr<T> unowned(T* object) {
    return std::shared_ptr<T>(std::shared_ptr<void>(), object);
}

Lines& journal() {
    static Lines lines;
    return lines;
}

// The sub-view: a badge from a small bundle of its own.
class DemoBadge : public BaseLayoutView {
public:
    DemoBadge() {
        setName("DemoBadge");
        setLayoutName("DemoBadge_layout");
        _showActivity = false;
    }
};

// The demo screen: its own bundle names its layout; the badge goes into "badgeHost".
class DemoScreen : public BaseLayoutView {
public:
    DemoScreen() {
        setName("DemoScreen");
        setLayoutName("DemoScreen_layout");
        addSubView("badgeHost", badge);
    }
    std::shared_ptr<DemoBadge> badge = std::make_shared<DemoBadge>();

protected:
    void addedToStage() override { journal().push_back("DemoScreen.addedToStage"); }
    void registerResources(const std::shared_ptr<ResourceBundle>&) override {
        journal().push_back("DemoScreen.registerResources");
    }
    void processLoadedResources(const std::shared_ptr<ResourceBundle>&) override {
        journal().push_back("DemoScreen.processLoadedResources");
    }
    void viewLoaded(const std::shared_ptr<ResourceBundle>&) override { journal().push_back("DemoScreen.viewLoaded"); }
    void layoutComplete() override { journal().push_back("DemoScreen.layoutComplete"); }
    void removeFromStage() override { journal().push_back("DemoScreen.removeFromStage"); }
};

// The done callbacks of the pop-ups the demo screen's mediator queued, in the order they showed.
std::vector<Queueable::Done>& shownPopups() {
    static std::vector<Queueable::Done> done;
    return done;
}

// The demo screen's mediator, on the screens' mediator base, for the badge alike. Once the
// demo screen is laid out it queues two pop-ups.
class DemoMediator : public BaseLayoutViewMediator {
protected:
    std::shared_ptr<BaseLayoutView> getView() override { return injectedView<BaseLayoutView>(); }
    void onMediatorRegister() override { note("onRegister"); }
    void onAddedToStage() override { note("onAddedToStage"); }
    void viewLoaded() override { note("viewLoaded"); }
    void registerListeners() override { note("registerListeners"); }
    void layoutComplete() override {
        note("layoutComplete");
        if (screen()->name() != "DemoScreen" || !popupQueue()) return;
        for (const char* popup : {"DemoOffer", "DemoNews"}) {
            popupQueue()->enqueue(popup, [popup](Queueable::Done done) {
                journal().push_back(std::string("popup ") + popup);
                shownPopups().push_back(std::move(done));
            });
        }
    }
    void onRemoveFromStage() override { note("onRemoveFromStage"); }

private:
    void note(const std::string& hook) { journal().push_back(screen()->name() + "Mediator." + hook); }
};

class LocalServer {
public:
    explicit LocalServer(const fs::path& assets) {
        devserver::DevServerSettings settings;
        settings.contentDir = LUMI_DEVSERVER_CONTENT;
        settings.assetsDir = assets;
        settings.log = [](const std::string&) {};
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
    devserver::FaultRules& faults() { return server_->faults(); }

private:
    std::unique_ptr<devserver::DevServer> server_;
    int port_ = -1;
    std::thread thread_;
};

// The lines that begin with the prefix, in their order.
Lines startingWith(const Lines& lines, const std::string& prefix) {
    Lines out;
    for (const auto& line : lines) {
        if (line.rfind(prefix, 0) == 0) out.push_back(line);
    }
    return out;
}

// The parameter: the bundle whose answer the server holds back, so that the other one lands first.
class ScreenEndToEnd : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        DeviceProfile::setCurrent(&DeviceProfile::DEVICE_PROFILE_PHONE);
        DeviceProfile::setUseBundles(true);
        journal().clear();
        shownPopups().clear();
        BaseLayoutView::resetSharedState();
        fs::copy(fs::path(LUMI_E2E_CONTENT) / "app", app.path(), fs::copy_options::recursive);
        fs::copy(LUMI_DEVSERVER_ASSETS, assets.path(), fs::copy_options::recursive);
        for (const char* file : {"Manifest.json", "DemoScreen.amf", "DemoShared.amf", "DemoBadge.amf"}) {
            writeBytes(assets.path() / "Amf/Phone" / file, readBytes(fs::path(LUMI_E2E_PACKED) / file));
        }
        server = std::make_unique<LocalServer>(assets.path());
        devserver::Fault late;
        late.path = std::string("assets/Amf/Phone/") + GetParam() + ".amf";
        late.delayMs = 300;
        server->faults().add(late);
        appFolder = std::make_unique<ApplicationFolder>(app.path());
        storageFolder = std::make_unique<DiskFolder>(storage.path());
        wire();
    }
    void TearDown() override {
        layers.reset();
        ScreenServices::reset();
        BaseLayoutView::resetSharedState();
        DeviceProfile::setCurrent(nullptr);
        DeviceProfile::setUseBundles(false);
    }

    // What the composition root would make, over the shell's stage, clock and decoder.
    void wire() {
        Application& shell = driver.app();
        assetUrls = std::make_shared<AssetUrlBuilder>(server->assetBase());
        LoaderContext::Services loading;
        loading.http = http;
        loading.application = unowned<const IReadableFolder>(appFolder.get());
        loading.storage = unowned<const IReadableFolder>(storageFolder.get());
        loading.images = shell.imageDecoder();
        loading.clock = unowned<const IClock>(&clock);
        LoaderPolicy policy;
        policy.trustUrl(server->assetBase());
        loaders = std::make_shared<LoaderContext>(std::move(loading), std::move(policy));
        scheduler = std::make_shared<ProcessManager>(shell.clockPointer(), clock);

        MobileResourceCache::Environment env;
        env.scheduler = scheduler;
        env.applicationFolder = appFolder.get();
        env.storageFolder = storageFolder.get();
        env.profileName = [] { return std::string("Phone"); };
        cache = std::make_shared<MobileResourceCache>(std::move(env));
        services->cache = cache;
        services->loaders = loaders;
        services->statistics = statistics;
        services->registry = serviceRegistry;
        services->errors = errors;
        services->console = console;
        services->graphics = shell.graphics();
        services->images = shell.imageDecoder();
        services->fonts = fonts;
        ResourceManager::Collaborators c;
        c.scheduler = scheduler;
        c.console = console;
        c.assetUrlBuilder = assetUrls;
        c.statistics = statistics;
        c.cache = cache;
        c.restoreComplete = restore;
        c.services = services;
        c.timers = timers;
        c.errors = errors;
        manager = std::make_shared<ResourceManager>(std::move(c));

        network = shell.addFrameStep(FramePhase::Network, "network", [this](double) {
            http->poll();
            loaders->poll();
        });
        wallTimers = shell.addFrameStep(FramePhase::Timers, "timers", [this](double) { timers->poll(); });

        registerGeometryClasses(*registry);
        registerTextureClasses(*registry);
        registerDisplayClasses(*registry);
        ui::registerUiClasses(*registry);
        registerLayoutClasses(*registry);
        ScreenServices::setRegistry(registry);
        ScreenServices::setClock(&clock);

        // The kit's look, as the root view creates it: the label's text takes its font.
        theme = std::make_unique<ui::Theme>(std::make_shared<DeviceFonts>());
        root->setLayout(std::make_shared<ui::AnchorLayout>());
        driver.stage().addChild(root);
        viewMap = std::make_unique<ViewMap>(injector, root);
        mediatorMap = std::make_unique<MediatorMap>(injector, root);
        mediatorMap->setTearDownQueue([&shell](std::function<void()> work) { shell.destructionQueue().defer(std::move(work)); });
        viewListener = std::make_unique<ContextViewListener>(root, viewMap.get(), mediatorMap.get());
        viewMap->mapType<BaseLayoutView>();
        mediatorMap->map<BaseLayoutView, DemoMediator>();
        layers = std::make_shared<ViewLayerManager>();
        layers->setRootView(root);
        for (const char* layer : SceneGameContext::LAYERS) layers->addLayer(layer);

        experiments->setTags({"exp.demo.A"});
        injector->mapInstance(layers);
        injector->mapInstance(scheduler);
        injector->mapInstance<ConsoleModel>(console);
        injector->mapInstance(manager);
        injector->mapInstance(sounds);
        injector->mapInstance(timers);
        injector->mapInstance(player);
        injector->mapInstance(experiments);
        injector->mapInstance(progress);
        injector->mapInstance<IStatsController>(statistics);
        injector->mapInstance(activity);
        injector->mapInstance(popups);
        injector->mapInstance(shell.graphics());
        injector->mapValue("product", Value("lumivane"));
        auto games = Array::make();
        games->push(Value("map:lobby"));
        injector->mapValue("availableGames", Value(games));
    }

    void frame() {
        driver.advance(1.0 / 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // Frames until the predicate holds, for at most 10 s of wall-clock time.
    bool frameUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done() && std::chrono::steady_clock::now() < deadline) frame();
        return done();
    }
    // The asset server's manifest through the session's step, as the game loads it at start-up.
    bool loadCacheManifests() {
        auto in = Injector::create();
        in->mapInstance<IResourceCache>(cache);
        in->mapInstance<IResourceManager>(manager);
        in->mapInstance<ProcessManager>(scheduler);
        in->mapValue("appVersion", Value("1.12.33"));
        in->mapValue("staticDataVersion", Value("1"));
        auto step = in->instantiate<LoadResourceCache>();
        scheduler->add(step);
        return frameUntil([&] { return step->isComplete(); });
    }
    // Renders the stage, keeps the picture beside the test binary and compares it.
    void expectPicture(const std::string& name) {
        const PixelBuffer picture = driver.snapshot();
        ASSERT_FALSE(picture.empty());
        const auto png = ImageCodec::encodePng(picture);
        std::ofstream(fs::path(LUMI_E2E_ARTIFACTS) / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        lumi::testing::expectMatchesGolden(picture, "src/screen/endtoend/golden/" + name);
    }
    Lines statLines(const std::string& prefix) const { return log.only(prefix); }

    lumi::testing::TempFolder app;
    lumi::testing::TempFolder storage;
    lumi::testing::TempFolder assets;
    std::unique_ptr<LocalServer> server;
    std::unique_ptr<ApplicationFolder> appFolder;
    std::unique_ptr<DiskFolder> storageFolder;

    FrameDriver driver{[] {
                           ApplicationConfig config;
                           config.stageWidth = 320;
                           config.stageHeight = 200;
                           return config;
                       }(),
                       true, 320, 200};
    SystemClock clock;
    std::shared_ptr<WallClockTimers> timers = std::make_shared<WallClockTimers>(clock);
    std::shared_ptr<HttpClient> http = std::make_shared<HttpClient>(std::make_unique<CurlHttpTransport>());
    std::shared_ptr<LoaderContext> loaders;
    std::shared_ptr<ProcessManager> scheduler;
    std::shared_ptr<MobileResourceCache> cache;
    lumi::testing::ResourceLog log;
    std::shared_ptr<lumi::testing::RecordingStatistics> statistics = std::make_shared<lumi::testing::RecordingStatistics>(log);
    std::shared_ptr<lumi::testing::RecordingResourceErrors> errors = std::make_shared<lumi::testing::RecordingResourceErrors>(log);
    std::shared_ptr<lumi::testing::RecordingConsole> console = std::make_shared<lumi::testing::RecordingConsole>();
    std::shared_ptr<ServiceRegistry> serviceRegistry = std::make_shared<ServiceRegistry>();
    std::shared_ptr<BitmapFontRegistry> fonts = std::make_shared<BitmapFontRegistry>();
    std::shared_ptr<CountedSignal> restore = std::make_shared<CountedSignal>(0, "RestoreCompleteSignal");
    std::shared_ptr<ResourceServices> services = std::make_shared<ResourceServices>();
    std::shared_ptr<AssetUrlBuilder> assetUrls;
    std::shared_ptr<ResourceManager> manager;
    Connection network;
    Connection wallTimers;

    std::shared_ptr<ReflectRegistry> registry = std::make_shared<ReflectRegistry>();
    std::unique_ptr<ui::Theme> theme;
    std::shared_ptr<ui::LayoutGroup> root = std::make_shared<ui::LayoutGroup>();
    std::shared_ptr<Injector> injector = Injector::create();
    std::unique_ptr<ViewMap> viewMap;
    std::unique_ptr<MediatorMap> mediatorMap;
    std::unique_ptr<ContextViewListener> viewListener;
    std::shared_ptr<ViewLayerManager> layers;
    std::shared_ptr<SoundManager> sounds = std::make_shared<SoundManager>(std::make_shared<sounds::SoundServices>());
    std::shared_ptr<PlayerModel> player = std::make_shared<PlayerModel>();
    std::shared_ptr<ExperimentModel> experiments = std::make_shared<ExperimentModel>();
    std::shared_ptr<ProgressTrackerModel> progress = std::make_shared<ProgressTrackerModel>();
    std::shared_ptr<ActivityIndicatorSignal> activity = std::make_shared<ActivityIndicatorSignal>();
    std::shared_ptr<PopupQueue> popups = std::make_shared<PopupQueue>();
};

TEST_P(ScreenEndToEnd, a_screen_from_real_bundles_is_built_shown_rendered_and_released) {
    ASSERT_TRUE(loadCacheManifests());
    auto screen = std::make_shared<DemoScreen>();
    auto badge = screen->badge;
    bool complete = false;
    screen->layoutCompleteSignal()->add([&](const ValueList&) { complete = true; });
    int popupRuns = 0;
    popups->popupSignal().add([&](const ValueList&) { ++popupRuns; });
    layers->layerAddChild("game", screen);
    ASSERT_TRUE(frameUntil([&] { return complete; })) << "the screen never completed its layout";

    // Everything up to the requests happens inside the add, the badge's start inside its
    // parent's. After that each screen's hooks keep their own order whichever bundle lands
    // first, and the last four come after all of the badge's: the screen completes its layout
    // only once the badge has, then queues its pop-ups.
    const Lines hooks = journal();
    ASSERT_EQ(hooks.size(), 16u) << ::testing::PrintToString(hooks);
    EXPECT_EQ(Lines(hooks.begin(), hooks.begin() + 6),
              (Lines{"DemoScreenMediator.onRegister", "DemoBadgeMediator.onRegister", "DemoBadgeMediator.onAddedToStage",
                     "DemoScreen.addedToStage", "DemoScreen.registerResources", "DemoScreenMediator.onAddedToStage"}));
    EXPECT_EQ(startingWith(hooks, "DemoBadge"),
              (Lines{"DemoBadgeMediator.onRegister", "DemoBadgeMediator.onAddedToStage", "DemoBadgeMediator.viewLoaded",
                     "DemoBadgeMediator.registerListeners", "DemoBadgeMediator.layoutComplete"}));
    EXPECT_EQ(startingWith(hooks, "DemoScreen"),
              (Lines{"DemoScreenMediator.onRegister", "DemoScreen.addedToStage", "DemoScreen.registerResources",
                     "DemoScreenMediator.onAddedToStage", "DemoScreen.processLoadedResources", "DemoScreen.viewLoaded",
                     "DemoScreenMediator.viewLoaded", "DemoScreen.layoutComplete", "DemoScreenMediator.registerListeners",
                     "DemoScreenMediator.layoutComplete"}));
    EXPECT_EQ(Lines(hooks.end() - 4, hooks.end()),
              (Lines{"DemoScreen.layoutComplete", "DemoScreenMediator.registerListeners",
                     "DemoScreenMediator.layoutComplete", "popup DemoOffer"}));
    // The second pop-up waits for the first; the run ends, once, with the second.
    ASSERT_EQ(shownPopups().size(), 1u);
    shownPopups()[0]();
    EXPECT_EQ(journal().back(), "popup DemoNews");
    EXPECT_EQ(popupRuns, 0);
    ASSERT_EQ(shownPopups().size(), 2u);
    shownPopups()[1]();
    EXPECT_EQ(popupRuns, 1);
    EXPECT_FALSE(popups->waitingForModalPopup());

    // The mediators' own trace lines, the badge's inside its parent's load.
    auto mediatorTraces = [this] {
        Lines out;
        for (const auto& line : console->lines) {
            if (line.rfind("TRACE DemoScreen.", 0) == 0 || line.rfind("TRACE DemoBadge.", 0) == 0) out.push_back(line.substr(6));
        }
        return out;
    };
    const Lines loading = mediatorTraces();
    ASSERT_EQ(loading.size(), 6u) << ::testing::PrintToString(loading);
    EXPECT_EQ(Lines(loading.begin(), loading.begin() + 2), (Lines{"DemoScreen.onRegister()", "DemoBadge.onRegister()"}));
    EXPECT_EQ(startingWith(loading, "DemoBadge."),
              (Lines{"DemoBadge.onRegister()", "DemoBadge._onViewLoaded()", "DemoBadge._onLayoutComplete()"}));
    EXPECT_EQ(startingWith(loading, "DemoScreen."),
              (Lines{"DemoScreen.onRegister()", "DemoScreen._onViewLoaded()", "DemoScreen._onLayoutComplete()"}));
    EXPECT_EQ(loading.back(), "DemoScreen._onLayoutComplete()") << "the screen's layout completes after the badge's";

    Lines row;
    for (const auto& element : screen->controlGroups().at("Row")) row.push_back(element->name());
    EXPECT_EQ(row, (Lines{"rowA", "rowB", "rowC"}));
    EXPECT_FALSE(screen->getControl("variantB"));
    EXPECT_FALSE(screen->getControl("editorGuide"));
    EXPECT_TRUE(screen->hasStyle("Token"));
    EXPECT_EQ(badge->parent(), screen->getControl("badgeHost"));
    EXPECT_TRUE(badge->isLoaded());
    EXPECT_EQ(screen->getContextValue("product").asString(), "lumivane");
    EXPECT_EQ(screen->getContextValue("screenCenterX").asNumber(), 160);
    EXPECT_EQ(screen->getContextValue("screenCenterY").asNumber(), 100);
    EXPECT_EQ(screen->getContextValue("slots").asBool(), true);
    EXPECT_EQ(screen->getContextValue("buyer").asBool(), false);
    const Lines loadTimes = statLines("stat Performance/load_time layout");
    ASSERT_EQ(loadTimes.size(), 2u) << "the badge and the screen";
    EXPECT_EQ(loadTimes[1].rfind("stat Performance/load_time layout demoscreen_layout.json ", 0), 0u) << loadTimes[1];
    Lines held;
    for (const auto& [name, bundle] : screen->resourceBundles()) {
        held.push_back(name);
        EXPECT_EQ(bundle->referenceCount(), 1) << name;
    }
    EXPECT_EQ(held, (Lines{"DemoScreen", "DemoShared"}));
    EXPECT_EQ(manager->findResourceBundle("DemoBadge")->referenceCount(), 1);

    expectPicture("demo_screen.png");

    const std::string schedulerName = screen->viewProcessManagerName();
    const std::string soundId = screen->qualifiedClassName();
    layers->layerRemoveChildren("game", 0, -1, Dispose::Yes);
    frame();
    for (const char* name : {"DemoScreen", "DemoShared", "DemoBadge"}) EXPECT_FALSE(manager->findResourceBundle(name)) << name;
    EXPECT_EQ(manager->numResources(), 0u) << manager->profile();
    EXPECT_FALSE(scheduler->getMiniProcessManager(schedulerName));
    EXPECT_FALSE(sounds->getMiniSoundManager(soundId));
    EXPECT_EQ(mediatorMap->size(), 0u);
    const Lines traces = mediatorTraces();
    ASSERT_GE(traces.size(), 6u);
    // Each mediator drops its subscriptions in its screen's removal and leaves at the frame's end.
    EXPECT_EQ(Lines(traces.begin() + 6, traces.end()),
              (Lines{"DemoBadge.onRemoveAllListeners()", "DemoScreen.onRemoveAllListeners()", "DemoScreen.onRemove()",
                     "DemoBadge.onRemove()"}));
    expectPicture("demo_screen_removed.png");
}

INSTANTIATE_TEST_SUITE_P(EitherBundleLast, ScreenEndToEnd, ::testing::Values("DemoBadge", "DemoScreen"),
                         [](const auto& info) { return std::string(info.param) + "_answers_last"; });

}  // namespace
