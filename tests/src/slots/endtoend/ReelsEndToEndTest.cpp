// The demo machine's reels drawn end to end: a screen loads the bundle "DemoSlot" from the local
// game server through the real resource manager, builds its drum reel from the bundle's "Data"
// entry and sets it up in the screen's order (no reel script); a guest sits at the demo
// machine through the slots service, the reels spin from the sit's initial stops, and after
// the minimum spin time they are stopped with the answer of a real "slots/dospin". The shell
// runs headless with the offscreen renderer; frames of exactly 1/60 s are driven by hand, and
// the pictures are kept beside the test binary.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

#include "core/schedule/MiniProcessManager.h"
#include "core/signals/BaseSignal.h"
#include "platform/app/FrameDriver.h"
#include "platform/http/CurlHttpTransport.h"
#include "platform/json/JsonReader.h"
#include "platform/random/ScopedRandomSources.h"
#include "platform/random/SeededRandomSource.h"
#include "screen/view/BaseLayoutView.h"
#include "slots/util/DrumReel.h"
#include "slots/util/SlotsDataModelClasses.h"
#include "src/slots/support/GuestSignIn.h"
#include "src/slots/support/SlotsServiceBed.h"
#include "src/slots/support/SlotsSpecMapping.h"
#include "support/FileBytes.h"
#include "support/GoldenImage.h"
#include "support/LoopbackGameServer.h"
#include "support/PhoneBundleProfile.h"
#include "support/ResourceWiring.h"
#include "support/ScreenInjections.h"
#include "support/ScreenRoot.h"
#include "support/ScreenServicesScope.h"
#include "support/StageConfig.h"
#include "support/TempFolder.h"

using namespace lumi;
using namespace lumi::testing;

namespace {

constexpr double FRAME = 1.0 / 60;
// The window of the demo layout: its clip container at (10, 10), 60 px cells, three rows.
constexpr int WINDOW_X = 10;
constexpr int WINDOW_Y = 10;
constexpr int CELL = 60;
constexpr int ROWS = 3;
constexpr int REELS = 5;

// The flat colour of each symbol's template in the demo layout.
const std::map<std::string, uint32_t> kSymbolColours{
    {"Wild", 0xE03030},  {"Scatter", 0xF0C020}, {"Seven", 0x3050E0}, {"Bar", 0x30C050},
    {"Bell", 0xE070E0},  {"Cherry", 0x20D0D0},  {"Lemon", 0xF08020}, {"Plum", 0x8040C0},
};

// The slot screen of the test: it builds the drum reel from its data and sets it up once its
// layout is complete, in the order a slot screen does (signals, initialize, window height,
// initial stop, spec; no script), and one frame later puts it on its own scheduler.
class DemoSlot : public BaseLayoutView {
public:
    DemoSlot() {
        setName("DemoSlot");
        setLayoutName("DemoSlot_layout");
        _showActivity = false;
    }

    std::shared_ptr<SlotMachineSpec> spec;
    std::vector<int32_t> initialStop;
    ReelEngine::Signals signals;
    std::shared_ptr<ProcessManager> mainScheduler;
    std::shared_ptr<DrumReel> reels;
    bool running = false;

protected:
    void layoutComplete() override {
        reels = std::dynamic_pointer_cast<DrumReel>(getDataModel("reelEngine"));
        if (!reels) return;
        auto window = std::dynamic_pointer_cast<DisplayObjectContainer>(getControl("reelWindow"));
        if (!window) return;
        window->setClipRect(Rectangle{0, 0, double(REELS * CELL), double(ROWS * CELL)});
        reels->signals = signals;
        reels->initialize({window}, std::static_pointer_cast<BaseLayoutView>(shared_from_this()), mainScheduler,
                          resourceBundle(), nullptr);
        reels->setWindowHeight(ROWS * CELL);
        reels->setInitialStop(initialStop);
        reels->setSpec(spec);
        std::weak_ptr<DrumReel> engine = reels;
        viewProcessManager()->delayCall(
            [this, engine] {
                if (auto e = engine.lock()) {
                    viewProcessManager()->add(e);
                    running = true;
                }
            },
            0);
    }
};

// The demo machine's spec as the static data holds it.
std::shared_ptr<SlotMachineSpec> demoSpec(SlotsSpecMapping& mapping) {
    std::ifstream in(std::string(LUMI_DEVSERVER_CONTENT) + "/Data/SlotMachineSpec100.json");
    std::stringstream text;
    text << in.rdbuf();
    return mapping.spec(text.str());
}

class ReelsEndToEnd : public ::testing::Test {
protected:
    ReelsEndToEnd() : service(std::make_unique<CurlHttpTransport>()) {}

    void SetUp() override {
        namespace fs = std::filesystem;
        fs::copy(fs::path(LUMI_E2E_CONTENT) / "app", app.path(), fs::copy_options::recursive);
        fs::copy(LUMI_DEVSERVER_ASSETS, assets.path(), fs::copy_options::recursive);
        for (const char* file : {"Manifest.json", "DemoSlot.amf"}) {
            writeBytes(assets.path() / "Amf/Phone" / file, readBytes(fs::path(LUMI_E2E_PACKED) / file));
        }
        server = std::make_unique<LoopbackGameServer>(LUMI_DEVSERVER_CONTENT, assets.path());
        service.login->serverUrl = server->url();
        Application& shell = driver.app();
        resources = std::make_unique<ResourceWiring>(server->assetBase(), app.path(), storage.path(),
                                                     shell.clockPointer(), shell.imageDecoder(), shell.graphics());
        screenServices = std::make_unique<ScreenServicesScope>(resources->fonts, resources->clock);
        // As the slots library's start-up step does it.
        registerSlotsDataModels(*screenServices->registry);
        network = shell.addFrameStep(FramePhase::Network, "network", [this](double) {
            resources->pollNetwork();
            resources->timers->poll();
        });
        root.views->mapType<BaseLayoutView>();
        mapScreenInjections(*root.injector, *resources, resources->timers, root.layers, shell.graphics(),
                            server->assetBase());
        for (auto* s : {&reelsStarted, &reelStopped, &reelsStopped, &nudgesComplete}) *s = std::make_shared<BaseSignal>();
        reelStopped->add([this](const ValueList& v) { landings.push_back(static_cast<int>(v[0].asNumber().value_or(-1))); });
        reelsStopped->add([this](const ValueList&) { ++reelsStoppedCount; });
        spec = demoSpec(mapping);
        ASSERT_TRUE(spec);
    }
    void TearDown() override {
        if (screen && screen->reels) screen->reels->destroy();
        root.layers->layerRemoveChildren("game", 0, -1, Dispose::Yes);
        server->server().releaseHeld();
    }

    // One frame: the slots service's network and callbacks, then the shell's frame.
    void frame() {
        service.frame();
        driver.advance(FRAME);
        ++frames;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    void runFrames(int count) {
        for (int i = 0; i < count; ++i) frame();
    }
    // Frames until the condition holds; the wall-clock bound only keeps a broken network from
    // hanging the suite.
    bool until(const std::function<bool()>& done, std::chrono::seconds limit = std::chrono::seconds(15)) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (!done() && std::chrono::steady_clock::now() < deadline) frame();
        return done();
    }
    // A new guest, whose session the service's cookie jar then carries.
    void signIn(const std::string& device) {
        const std::string userId = signInGuest(service, device, [this](auto condition) { return until(condition); });
        ASSERT_FALSE(userId.empty());
    }

    // Signs in, sits at the demo machine (its initial stops forced), and opens the screen with
    // the sit's initial stop; returns once the reels are on the screen's scheduler.
    void sitAndOpen(const std::string& device) {
        ASSERT_NO_FATAL_FAILURE(signIn(device));
        server->server().forceSlotStops(100, {3, 7, 11, 15, 19});
        service.events.clear();
        service.service->sit(100, service.success("sit"), service.failure("sit"));
        const auto answered = [&](const std::string& event) {
            return std::find(service.events.begin(), service.events.end(), event) != service.events.end();
        };
        ASSERT_TRUE(until([&] { return answered("success sit") || answered("failure sit"); }));
        ASSERT_TRUE(answered("success sit")) << ::testing::PrintToString(service.log->lines);
        ASSERT_TRUE(service.bank->BaseGameModel::initialStop);
        EXPECT_EQ(*service.bank->BaseGameModel::initialStop, (std::vector<int32_t>{3, 7, 11, 15, 19}));

        const auto cacheStep = resources->startCacheManifests();
        ASSERT_TRUE(until([&] { return cacheStep->isComplete(); }));
        screen = std::make_shared<DemoSlot>();
        screen->spec = spec;
        screen->initialStop = *service.bank->BaseGameModel::initialStop;
        screen->signals.reelsStarted = reelsStarted;
        screen->signals.reelStopped = reelStopped;
        screen->signals.reelsStopped = reelsStopped;
        screen->signals.nudgesComplete = nudgesComplete;
        screen->mainScheduler = resources->scheduler;
        root.layers->layerAddChild("game", screen);
        ASSERT_TRUE(until([&] { return screen->running; })) << "the screen never set its reels up";
        ASSERT_TRUE(screen->reels);
        EXPECT_TRUE(resources->log.only("report").empty());
        EXPECT_EQ(shownWindow(), windowAt(*service.bank->BaseGameModel::initialStop)) << "the reels start at the sit's stops";
    }

    // A paid spin on every payline: the reels start at once, the answer arrives meanwhile.
    std::shared_ptr<SlotsBetResponse> spinForAnswer() {
        service.responses.clear();
        server->server().forceSlotStops(100, {20, 5, 17, 9, 13});
        service.clock->advance(1'000);
        service.service->bet(5, spec->paylines(), service.bank->id);
        screen->reels->spin();
        spinFrame = frames;
        EXPECT_TRUE(until([&] { return !service.responses.empty(); })) << ::testing::PrintToString(service.events);
        return service.responses.empty() ? nullptr : service.responses.back();
    }
    // Frames until the minimum spin time has passed since the spin.
    void waitOutSpinTime() {
        const int spinFrames = static_cast<int>(screen->reels->defaultSpinTime * 60 + 0.5);
        while (frames - spinFrame < spinFrames) frame();
    }
    void stopWith(const SlotsBetResponse& answer, bool quick = false) {
        screen->reels->stop(answer.reelSetName, *answer.window, Value(), answer.outcomes, *answer.stops, quick);
    }
    // Frames until the reels-stopped signal came, keeping a picture after each frame with a
    // landing; then 30 frames more in which nothing may happen. Returns the last picture.
    PixelBuffer landAndKeep(const std::string& prefix) {
        std::size_t kept = landings.size();
        const bool done = until([&] {
            if (landings.size() != kept) {
                keep(prefix + "_landing" + std::to_string(landings.size()) + ".png");
                kept = landings.size();
            }
            return reelsStoppedCount > 0;
        });
        EXPECT_TRUE(done) << "the reels never stopped";
        runFrames(30);
        return keep(prefix + "_last.png");
    }

    // The names in the window's cells, window[row][reel].
    std::vector<std::vector<std::string>> shownWindow() {
        std::vector<std::vector<std::string>> rows(ROWS);
        for (int r = 0; r < ROWS; ++r)
            for (int i = 0; i < REELS; ++i) {
                auto symbol = screen->reels->getVisibleSymbol(i, r);
                rows[r].push_back(symbol ? symbol->name : "-");
            }
        return rows;
    }
    // What the machine's strips show at those stops.
    std::vector<std::vector<std::string>> windowAt(const std::vector<int32_t>& stops) {
        std::vector<std::vector<std::string>> rows(ROWS);
        for (int r = 0; r < ROWS; ++r)
            for (int i = 0; i < REELS; ++i) {
                const auto& strip = spec->reelData.at(0).at(i)->symbols();
                rows[r].push_back(strip.at((static_cast<std::size_t>(stops.at(i)) + r) % strip.size()));
            }
        return rows;
    }
    // Every cell's centre in the picture has the colour of the symbol the window names there.
    void expectCellColours(const PixelBuffer& picture, const std::vector<std::vector<std::string>>& window) {
        for (int r = 0; r < ROWS; ++r)
            for (int i = 0; i < REELS; ++i) {
                const int x = WINDOW_X + i * CELL + CELL / 2;
                const int y = WINDOW_Y + r * CELL + CELL / 2;
                EXPECT_EQ(picture.pixel(x, y) & 0xFFFFFF, kSymbolColours.at(window[r][i]))
                    << "reel " << i << " row " << r << " (" << window[r][i] << ")";
            }
    }
    PixelBuffer keep(const std::string& name) {
        PixelBuffer picture = driver.snapshot();
        keepPicture(picture, (std::filesystem::path(LUMI_E2E_ARTIFACTS) / name).string());
        return picture;
    }

    ScopedRandomSources draws{std::make_shared<SeededRandomSource>(20261228)};
    TempFolder app;
    TempFolder storage;
    TempFolder assets;
    PhoneBundleProfile profile;
    SlotsServiceBed service;
    SlotsSpecMapping mapping;
    std::shared_ptr<SlotMachineSpec> spec;
    std::unique_ptr<LoopbackGameServer> server;
    FrameDriver driver{stageConfig(320, 200), true, 320, 200};
    std::unique_ptr<ResourceWiring> resources;
    std::unique_ptr<ScreenServicesScope> screenServices;
    Connection network;
    ScreenRoot root{driver.stage()};
    std::shared_ptr<DemoSlot> screen;
    std::shared_ptr<BaseSignal> reelsStarted, reelStopped, reelsStopped, nudgesComplete;
    std::vector<int> landings;
    int reelsStoppedCount = 0;
    int frames = 0;
    int spinFrame = 0;
};

TEST_F(ReelsEndToEnd, the_reels_spin_and_land_one_by_one_on_the_server_stops) {
    ASSERT_NO_FATAL_FAILURE(sitAndOpen("reels-e2e-normal"));
    const auto spun = spinForAnswer();
    ASSERT_TRUE(spun && spun->window && spun->stops);
    const SlotsBetResponse& answer = *spun;
    EXPECT_EQ(*answer.stops, (std::vector<int32_t>{20, 5, 17, 9, 13}));
    EXPECT_EQ(*answer.window, windowAt(*answer.stops)) << "the demo machine's strips and answers agree";
    EXPECT_EQ(screen->reels->reelState(), "spinning");

    while (frames - spinFrame < 30) frame();
    keep("demo_slot_spinning.png");
    for (int i = 0; i < REELS; ++i) {
        const ReelRenderData& reel = *screen->reels->reelData(0, i);
        EXPECT_EQ(reel.state, "SPINNING") << "reel " << i;
        EXPECT_DOUBLE_EQ(reel.speed, screen->reels->maxSpeed) << "reel " << i;
    }
    EXPECT_TRUE(landings.empty());

    waitOutSpinTime();
    stopWith(answer);
    const int stopFrame = frames;
    std::vector<int> landingFrames;
    Connection timing = reelStopped->add([&](const ValueList&) { landingFrames.push_back(frames - stopFrame); });
    const PixelBuffer last = landAndKeep("demo_slot");
    timing.disconnect();

    EXPECT_EQ(landings, (std::vector<int>{0, 1, 2, 3, 4})) << "in reel order";
    ASSERT_EQ(landingFrames.size(), 5u);
    for (std::size_t i = 1; i < landingFrames.size(); ++i)
        EXPECT_GT(landingFrames[i] - landingFrames[i - 1], 30) << "each reel is asked 0.5 s after the last landed";
    EXPECT_GE(landingFrames.front(), 30) << "the first is asked 0.5 s after stop";
    EXPECT_EQ(reelsStoppedCount, 1) << "\"SlotsReelsStopped\" exactly once";
    EXPECT_EQ(screen->reels->reelState(), "stopped");
    EXPECT_EQ(shownWindow(), windowAt(*answer.stops));
    expectCellColours(last, *answer.window);
    expectMatchesGolden(last, "src/slots/endtoend/golden/demo_slot_landed.png");
}

TEST_F(ReelsEndToEnd, a_quick_stop_lands_every_reel_still_moving_on_the_server_stops) {
    ASSERT_NO_FATAL_FAILURE(sitAndOpen("reels-e2e-quick"));
    const auto spun = spinForAnswer();
    ASSERT_TRUE(spun && spun->window && spun->stops);
    const SlotsBetResponse& answer = *spun;
    waitOutSpinTime();
    stopWith(answer);
    runFrames(18);  // 0.3 s: the first reel is asked to stop only after 0.5 s
    EXPECT_TRUE(landings.empty());
    EXPECT_TRUE(screen->reels->quickStopEnabled());
    keep("demo_slot_quick_before.png");
    stopWith(answer, true);
    const PixelBuffer last = landAndKeep("demo_slot_quick");

    EXPECT_EQ(landings, (std::vector<int>{0, 1, 2, 3, 4})) << "all together, in reel order";
    EXPECT_EQ(reelsStoppedCount, 1) << "\"SlotsReelsStopped\" exactly once";
    EXPECT_FALSE(screen->reels->quickStopEnabled());
    EXPECT_EQ(shownWindow(), windowAt(*answer.stops));
    expectCellColours(last, *answer.window);
    expectMatchesGolden(last, "src/slots/endtoend/golden/demo_slot_landed.png");
}

}  // namespace
