// A screen built from real bundles: the demo bundles come from the local game server on
// loopback through the real resource manager and bundle cache, the application shell runs
// headless with the offscreen renderer, and the frames are driven by hand with a short sleep
// between them (the server answers on a thread of its own). Every wait is bounded.
//
// The screen's bundle and its badge's are asked for together, so either may answer first; the
// run is made once with each held back, and what it checks holds for both orders.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "core/controller/IStatsController.h"
#include "core/model/ConsoleModel.h"
#include "core/schedule/MiniProcessManager.h"
#include "core/schedule/ProcessManager.h"
#include "core/signals/ActivityIndicatorSignal.h"
#include "core/util/PopupQueue.h"
#include "core/util/Queueable.h"
#include "core/view/ViewLayerManager.h"
#include "platform/app/FrameDriver.h"
#include "platform/devicefont/DeviceFonts.h"
#include "platform/image/ImageCodec.h"
#include "platform/inject/Injector.h"
#include "platform/texture/GraphicsContext.h"
#include "platform/ui/AnchorLayout.h"
#include "platform/ui/Theme.h"
#include "platform/value/Array.h"
#include "resources/resources/ResourceBundle.h"
#include "resources/resources/ResourceManager.h"
#include "resources/sounds/MiniSoundManager.h"
#include "resources/sounds/SoundManager.h"
#include "resources/sounds/SoundServices.h"
#include "screen/mediator/BaseLayoutViewMediator.h"
#include "screen/view/BaseLayoutView.h"
#include "server/model/ExperimentModel.h"
#include "server/model/PlayerModel.h"
#include "server/model/ProgressTrackerModel.h"
#include "support/FileBytes.h"
#include "support/FrameLoop.h"
#include "support/GoldenImage.h"
#include "support/LoopbackGameServer.h"
#include "support/PhoneBundleProfile.h"
#include "support/ResourceWiring.h"
#include "support/ScreenRoot.h"
#include "support/ScreenServicesScope.h"
#include "support/StageConfig.h"
#include "support/TempFolder.h"

using namespace lumi;
namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

namespace {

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
        journal().clear();
        shownPopups().clear();
        fs::copy(fs::path(LUMI_E2E_CONTENT) / "app", app.path(), fs::copy_options::recursive);
        fs::copy(LUMI_DEVSERVER_ASSETS, assets.path(), fs::copy_options::recursive);
        for (const char* file : {"Manifest.json", "DemoScreen.amf", "DemoShared.amf", "DemoBadge.amf"}) {
            lumi::testing::writeBytes(assets.path() / "Amf/Phone" / file, lumi::testing::readBytes(fs::path(LUMI_E2E_PACKED) / file));
        }
        server = std::make_unique<lumi::testing::LoopbackGameServer>(LUMI_DEVSERVER_CONTENT, assets.path());
        devserver::Fault late;
        late.path = std::string("assets/Amf/Phone/") + GetParam() + ".amf";
        late.delayMs = 300;
        server->faults().add(late);
        Application& shell = driver.app();
        resources = std::make_unique<lumi::testing::ResourceWiring>(server->assetBase(), app.path(), storage.path(),
                                                              shell.clockPointer(), shell.imageDecoder(), shell.graphics());
        screenServices = std::make_unique<lumi::testing::ScreenServicesScope>(resources->fonts, resources->clock);
        wire();
    }

    // What the composition root would make, over the shell's stage, clock and decoder.
    void wire() {
        Application& shell = driver.app();
        network = shell.addFrameStep(FramePhase::Network, "network", [this](double) { resources->pollNetwork(); });
        wallTimers = shell.addFrameStep(FramePhase::Timers, "timers", [this](double) { resources->timers->poll(); });

        // The kit's look, as the root view creates it: the label's text takes its font.
        theme = std::make_unique<ui::Theme>(std::make_shared<DeviceFonts>());
        root.root->setLayout(std::make_shared<ui::AnchorLayout>());
        root.mediators->setTearDownQueue(
            [&shell](std::function<void()> work) { shell.destructionQueue().defer(std::move(work)); });
        root.views->mapType<BaseLayoutView>();
        root.mediators->map<BaseLayoutView, DemoMediator>();

        experiments->setTags({"exp.demo.A"});
        Injector& in = *root.injector;
        in.mapInstance(root.layers);
        in.mapInstance(resources->scheduler);
        in.mapInstance<ConsoleModel>(resources->console);
        in.mapInstance(resources->manager);
        in.mapInstance(sounds);
        in.mapInstance(resources->timers);
        in.mapInstance(player);
        in.mapInstance(experiments);
        in.mapInstance(progress);
        in.mapInstance<IStatsController>(resources->statistics);
        in.mapInstance(activity);
        in.mapInstance(popups);
        in.mapInstance(shell.graphics());
        in.mapValue("product", Value("lumivane"));
        auto games = Array::make();
        games->push(Value("map:lobby"));
        in.mapValue("availableGames", Value(games));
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
    Lines statLines(const std::string& prefix) const { return resources->log.only(prefix); }

    lumi::testing::TempFolder app;
    lumi::testing::TempFolder storage;
    lumi::testing::TempFolder assets;
    lumi::testing::PhoneBundleProfile profile;
    std::unique_ptr<lumi::testing::LoopbackGameServer> server;

    FrameDriver driver{lumi::testing::stageConfig(320, 200), true, 320, 200};
    lumi::testing::FrameLoop loop{[this] { driver.advance(1.0 / 60); }};
    std::unique_ptr<lumi::testing::ResourceWiring> resources;
    Connection network;
    Connection wallTimers;

    std::unique_ptr<lumi::testing::ScreenServicesScope> screenServices;
    std::unique_ptr<ui::Theme> theme;
    lumi::testing::ScreenRoot root{driver.stage()};
    std::shared_ptr<SoundManager> sounds = std::make_shared<SoundManager>(std::make_shared<sounds::SoundServices>());
    std::shared_ptr<PlayerModel> player = std::make_shared<PlayerModel>();
    std::shared_ptr<ExperimentModel> experiments = std::make_shared<ExperimentModel>();
    std::shared_ptr<ProgressTrackerModel> progress = std::make_shared<ProgressTrackerModel>();
    std::shared_ptr<ActivityIndicatorSignal> activity = std::make_shared<ActivityIndicatorSignal>();
    std::shared_ptr<PopupQueue> popups = std::make_shared<PopupQueue>();
};

TEST_P(ScreenEndToEnd, a_screen_from_real_bundles_is_built_shown_rendered_and_released) {
    const auto cacheStep = resources->startCacheManifests();
    ASSERT_TRUE(loop.until([&] { return cacheStep->isComplete(); }));
    auto screen = std::make_shared<DemoScreen>();
    auto badge = screen->badge;
    bool complete = false;
    screen->layoutCompleteSignal()->add([&](const ValueList&) { complete = true; });
    int popupRuns = 0;
    popups->popupSignal().add([&](const ValueList&) { ++popupRuns; });
    root.layers->layerAddChild("game", screen);
    ASSERT_TRUE(loop.until([&] { return complete; })) << "the screen never completed its layout";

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
        for (const auto& line : resources->console->lines) {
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
    EXPECT_EQ(resources->manager->findResourceBundle("DemoBadge")->referenceCount(), 1);

    expectPicture("demo_screen.png");

    // A style template from the screen's "Assets": handed out onto the screen, given back (off
    // the stage, not disposed), then handed out again as the same object, and shown.
    const auto token = screen->instantiateStyle("Token", screen);
    ASSERT_TRUE(token);
    EXPECT_EQ(token->parent(), screen);
    EXPECT_EQ(token->width(), 16);
    screen->returnStyleInstance(token);
    EXPECT_FALSE(token->parent());
    EXPECT_EQ(screen->styleTemplates().freeCount("Token"), 1u);
    const auto again = screen->instantiateStyle("Token", screen);
    EXPECT_EQ(again, token) << "the instance given back is the one handed out next";
    EXPECT_EQ(screen->styleTemplates().freeCount("Token"), 0u);
    EXPECT_EQ(screen->styleTemplates().usedCount("Token"), 1u);
    ASSERT_EQ(again->parent(), screen);
    EXPECT_EQ(screen->getChildIndex(again.get()), screen->numChildren() - 1) << "on top of the screen's children";
    again->setPosition(60, 150);
    EXPECT_EQ(driver.snapshot().pixel(68, 158) & 0xFFFFFF, 0xFF00FFu) << "the token's middle";
    expectPicture("demo_screen_token.png");

    const std::string schedulerName = screen->viewProcessManagerName();
    const std::string soundId = screen->qualifiedClassName();
    root.layers->layerRemoveChildren("game", 0, -1, Dispose::Yes);
    loop.frame();
    for (const char* name : {"DemoScreen", "DemoShared", "DemoBadge"}) {
        EXPECT_FALSE(resources->manager->findResourceBundle(name)) << name;
    }
    EXPECT_EQ(resources->manager->numResources(), 0u) << resources->manager->profile();
    EXPECT_FALSE(resources->scheduler->getMiniProcessManager(schedulerName));
    EXPECT_FALSE(sounds->getMiniSoundManager(soundId));
    EXPECT_EQ(root.mediators->size(), 0u);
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
