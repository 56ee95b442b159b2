// The demo machine's reels drawn end to end: a screen loads the bundle "DemoSlot" from the local
// game server through the real resource manager, builds its drum reel and reel script from the
// bundle's data and sets them up in the screen's order; a guest sits at the demo machine
// through the slots service, the reels spin from the sit's initial stops, and after the
// minimum spin time they are stopped with the answer of a real "slots/dospin". The shell runs
// headless with the offscreen renderer; frames of exactly 1/60 s are driven by hand, and the
// pictures are kept beside the test binary. The bundle's second layout and data set the reels
// apart, each in a container of its own, on a multiple drum reel.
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
#include "slots/dataModel/scriptEngine/ScriptEngine.h"
#include "slots/util/BaseSymbol.h"
#include "slots/util/DrumReel.h"
#include "slots/util/MultipleDrumReel.h"
#include "slots/util/SlotsAnticipationSignal.h"
#include "slots/util/SlotsDataModelClasses.h"
#include "src/slots/support/AnticipationLine.h"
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
// The layout with the reels apart: reel i's container at (4 + 63 i, 10), 3 px of background
// between two reels.
constexpr int APART_X = 4;
constexpr int APART_STEP = 63;
constexpr int APART_Y = 10;
constexpr uint32_t kBackground = 0x101010;
constexpr uint32_t kFrame = 0xFFFFFF;

// The flat colour of each symbol's template in the demo layout.
const std::map<std::string, uint32_t> kSymbolColours{
    {"Wild", 0xE03030},  {"Scatter", 0xF0C020}, {"Seven", 0x3050E0}, {"Bar", 0x30C050},
    {"Bell", 0xE070E0},  {"Cherry", 0x20D0D0},  {"Lemon", 0xF08020}, {"Plum", 0x8040C0},
};

// The slot screen of the test: it builds the drum reel and the reel script from its data and
// sets them up once its layout is complete, in the order a slot screen does (signals,
// initialize, window height, initial stop, spec, script), and one frame later puts the reels on
// its own scheduler. The slot machine screen's own script handlers are not registered: the
// demo scripts use none.
class DemoSlot : public BaseLayoutView {
public:
    explicit DemoSlot(std::string layout = "DemoSlot_layout", std::string data = "Data") {
        setName("DemoSlot");
        setLayoutName(std::move(layout));
        setDataName(std::move(data));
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
        if (std::dynamic_pointer_cast<MultipleDrumReel>(reels)) {
            // Each reel clips its own column.
            for (const auto& reel : window->children())
                if (auto box = std::dynamic_pointer_cast<DisplayObjectContainer>(reel))
                    box->setClipRect(Rectangle{0, 0, double(CELL), double(ROWS * CELL)});
        } else {
            window->setClipRect(Rectangle{0, 0, double(REELS * CELL), double(ROWS * CELL)});
        }
        reels->signals = signals;
        reels->initialize({window}, std::static_pointer_cast<BaseLayoutView>(shared_from_this()), mainScheduler,
                          resourceBundle(), nullptr);
        reels->setWindowHeight(ROWS * CELL);
        reels->setInitialStop(initialStop);
        reels->setSpec(spec);
        reels->setScriptEngine(std::dynamic_pointer_cast<ScriptEngine>(getDataModel("scriptEngine")));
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
        reelStopped->add([this](const ValueList& v) {
            landings.push_back(static_cast<int>(v[0].asNumber().value_or(-1)));
            landingFrames.push_back(frames);
        });
        reelsStopped->add([this](const ValueList&) {
            ++reelsStoppedCount;
            reelsStoppedFrame = frames;
        });
        anticipation->add([this](const ValueList& v) { anticipationLines.push_back(anticipationLine(v, landings.size())); });
        spec = demoSpec(mapping);
        ASSERT_TRUE(spec);
    }
    void TearDown() override {
        if (screen && screen->reels) screen->reels->destroy();
        root.layers->layerRemoveChildren("game", 0, -1, Dispose::Yes);
        server->server().releaseHeld();
    }

    // One frame: the slots service's network and callbacks, then the shell's frame. Once the
    // reels have been told to stop, the frame in which each reel first shows its stop request
    // is written down.
    void frame() {
        service.frame();
        ++frames;
        driver.advance(FRAME);
        if (stopFrame >= 0 && screen && screen->reels) {
            for (int i = 0; i < REELS; ++i) {
                if (requestFrames[i] >= 0) continue;
                if (screen->reels->reelData(0, i)->state == ReelRenderData::REEL_STATE_STOP_REQUESTED) requestFrames[i] = frames;
            }
        }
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
    void sitAndOpen(const std::string& device, const std::string& layout = "DemoSlot_layout",
                    const std::string& data = "Data") {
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
        screen = std::make_shared<DemoSlot>(layout, data);
        screen->spec = spec;
        screen->initialStop = *service.bank->BaseGameModel::initialStop;
        screen->signals.reelsStarted = reelsStarted;
        screen->signals.reelStopped = reelStopped;
        screen->signals.reelsStopped = reelsStopped;
        screen->signals.nudgesComplete = nudgesComplete;
        screen->signals.anticipation = anticipation;
        screen->mainScheduler = resources->scheduler;
        root.layers->layerAddChild("game", screen);
        ASSERT_TRUE(until([&] { return screen->running; })) << "the screen never set its reels up";
        ASSERT_TRUE(screen->reels);
        EXPECT_TRUE(resources->log.only("report").empty());
        EXPECT_EQ(shownWindow(), windowAt(*service.bank->BaseGameModel::initialStop)) << "the reels start at the sit's stops";
    }

    // A paid spin on every payline: the reels start at once, the answer arrives meanwhile.
    std::shared_ptr<SlotsBetResponse> spinForAnswer(std::vector<int32_t> stops = {20, 5, 17, 9, 13}) {
        service.responses.clear();
        server->server().forceSlotStops(100, std::move(stops));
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
        if (stopFrame < 0) stopFrame = frames;
        screen->reels->stop(answer.reelSetName, *answer.window, Value(), answer.outcomes, *answer.stops, quick);
    }
    // Frames until the reels-stopped signal came, keeping a picture after each frame with a
    // landing; then 30 frames more in which nothing may happen. Returns the last picture.
    PixelBuffer landAndKeep(const std::string& prefix) {
        std::size_t kept = landings.size();
        const bool done = until([&] {
            if (landings.size() != kept) {
                landingPictures.push_back(keep(prefix + "_landing" + std::to_string(landings.size()) + ".png"));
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
    // The top-left corner of a cell in the picture.
    static int cellX(int reel, bool apart) { return apart ? APART_X + reel * APART_STEP : WINDOW_X + reel * CELL; }
    static int cellY(int row, bool apart) { return (apart ? APART_Y : WINDOW_Y) + row * CELL; }
    // Every cell's centre in the picture has the colour of the symbol the window names there.
    void expectCellColours(const PixelBuffer& picture, const std::vector<std::vector<std::string>>& window,
                           bool apart = false) {
        for (int r = 0; r < ROWS; ++r)
            for (int i = 0; i < REELS; ++i) {
                const int x = cellX(i, apart) + CELL / 2;
                const int y = cellY(r, apart) + CELL / 2;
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
    std::shared_ptr<SlotsAnticipationSignal> anticipation = std::make_shared<SlotsAnticipationSignal>();
    std::vector<int> landings;
    std::vector<int> landingFrames;  // the frame of each landing
    std::vector<std::string> anticipationLines;
    std::vector<PixelBuffer> landingPictures;  // the picture after each frame with a landing
    int reelsStoppedCount = 0;
    int reelsStoppedFrame = -1;
    int frames = 0;
    int spinFrame = 0;
    int stopFrame = -1;                               // the frame of the first stop
    std::vector<int> requestFrames = std::vector<int>(REELS, -1);  // each reel's stop request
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
    const PixelBuffer last = landAndKeep("demo_slot");

    EXPECT_EQ(landings, (std::vector<int>{0, 1, 2, 3, 4})) << "in reel order";
    ASSERT_EQ(landingFrames.size(), 5u);
    for (std::size_t i = 1; i < landingFrames.size(); ++i)
        EXPECT_GT(landingFrames[i] - landingFrames[i - 1], 30) << "each reel is asked 0.5 s after the last landed";
    EXPECT_GE(landingFrames.front() - stopFrame, 30) << "the first is asked 0.5 s after stop";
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

// Stops that put "Scatter" on reel 0 row 1 and on reel 2 row 0, and nowhere else: from reel 2's
// landing on, two scatters are in, so reels 3 and 4 anticipate a third. The bundle's script
// frames each scatter as it lands, and its reels-stopped rule holds the end of the spin for
// 0.5 s.
TEST_F(ReelsEndToEnd, two_scatters_make_the_last_reels_anticipate_and_the_script_frames_them) {
    ASSERT_NO_FATAL_FAILURE(sitAndOpen("reels-e2e-scatter"));
    ASSERT_TRUE(screen->reels->scriptEngine()) << "the bundle's data holds the reel script";
    int finishedFrame = -1;
    screen->reels->scriptEngine()->finishedSignal.add([&] { finishedFrame = frames; });
    const auto spun = spinForAnswer({9, 5, 28, 9, 13});
    ASSERT_TRUE(spun && spun->window && spun->stops);
    const SlotsBetResponse& answer = *spun;
    const std::vector<std::pair<int, int>> scatters{{0, 1}, {2, 0}};  // (reel, row)
    const auto isScatterCell = [&](int reel, int row) {
        return std::find(scatters.begin(), scatters.end(), std::pair{reel, row}) != scatters.end();
    };
    for (int r = 0; r < ROWS; ++r)
        for (int i = 0; i < REELS; ++i)
            ASSERT_EQ((*answer.window)[r][i] == "Scatter", isScatterCell(i, r)) << "reel " << i << " row " << r;

    waitOutSpinTime();
    stopWith(answer);
    for (int i = 0; i < REELS; ++i) {
        EXPECT_EQ(screen->reels->reelData(0, i)->anticipating(), i >= 3) << "reel " << i;
        EXPECT_FALSE(screen->reels->reelData(0, i)->anticipationWon) << "reel " << i;
    }
    std::vector<std::pair<int, int>> data;
    for (const auto& info : screen->reels->anticipationData()) data.emplace_back(info->col, info->row);
    EXPECT_EQ(data, scatters);
    const PixelBuffer last = landAndKeep("demo_slot_scatter");

    EXPECT_EQ(landings, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(anticipationLines,
              (std::vector<std::string>{"show 3 data 2 after 3", "hide 3 data 2 after 4", "show 4 data 2 after 4",
                                        "hide 4 data 2 after 5", "hide 0 reset data 2 after 5", "hide 1 reset data 2 after 5",
                                        "hide 2 reset data 2 after 5", "hide 3 reset data 2 after 5",
                                        "hide 4 reset data 2 after 5"}));
    // Each stop request comes 0.5 s after the landing before it; an anticipating reel's comes
    // after "msAnticipationDelay", 1.5 s.
    ASSERT_EQ(landingFrames.size(), 5u);
    for (int i = 1; i < REELS; ++i)
        EXPECT_EQ(requestFrames[i] - landingFrames[i - 1], i >= 3 ? 90 : 30) << "reel " << i;
    // The rule ends 0.5 s after the last landing; the reels-stopped signal follows it, once, on
    // the next frame.
    EXPECT_EQ(finishedFrame - landingFrames.back(), 30);
    EXPECT_EQ(reelsStoppedFrame, finishedFrame + 1);
    EXPECT_EQ(reelsStoppedCount, 1) << "\"SlotsReelsStopped\" exactly once";

    // After the last landing and at the end: a white frame on each scatter cell's top-left
    // corner, the background at the corners of the others, each cell's symbol in its centre.
    ASSERT_EQ(landingPictures.size(), 5u);
    for (const PixelBuffer* picture : {static_cast<const PixelBuffer*>(&landingPictures.back()), &last}) {
        for (int r = 0; r < ROWS; ++r)
            for (int i = 0; i < REELS; ++i)
                EXPECT_EQ(picture->pixel(cellX(i, false) + 1, cellY(r, false) + 1) & 0xFFFFFF,
                          isScatterCell(i, r) ? kFrame : kBackground)
                    << "reel " << i << " row " << r;
        expectCellColours(*picture, *answer.window);
    }
    EXPECT_EQ(shownWindow(), windowAt(*answer.stops));
    expectMatchesGolden(last, "src/slots/endtoend/golden/demo_slot_scatter_landed.png");
}

// The second layout: a multiple drum reel whose five reel containers stand 3 px apart; its
// script inserts a "Wild" on reel 2, row 1, when reel 2 lands.
TEST_F(ReelsEndToEnd, reels_apart_land_in_their_own_containers_and_the_wild_goes_into_reel_2s) {
    ASSERT_NO_FATAL_FAILURE(sitAndOpen("reels-e2e-apart", "DemoSlotApart_layout", "DataApart"));
    const auto multi = std::dynamic_pointer_cast<MultipleDrumReel>(screen->reels);
    ASSERT_TRUE(multi);
    EXPECT_EQ(multi->getReelX(0, 2), APART_X + 2 * APART_STEP);
    EXPECT_EQ(multi->getReelY(0, 2), APART_Y);
    const auto spun = spinForAnswer();
    ASSERT_TRUE(spun && spun->window && spun->stops);
    const SlotsBetResponse& answer = *spun;
    ASSERT_NE((*answer.window)[1][2], "Wild");
    waitOutSpinTime();
    stopWith(answer);
    const PixelBuffer last = landAndKeep("demo_slot_apart");

    EXPECT_EQ(landings, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(reelsStoppedCount, 1) << "\"SlotsReelsStopped\" exactly once";
    for (int i = 0; i < REELS; ++i)
        for (int r = 0; r < ROWS; ++r) {
            const auto shown = screen->reels->getVisibleSymbolDisplayObject(i, r);
            ASSERT_TRUE(shown) << "reel " << i << " row " << r;
            EXPECT_EQ(shown->parent(), multi->reelContainer(0, i)) << "reel " << i << " row " << r;
        }
    const auto wild = screen->reels->getVisibleSymbolDisplayObject(2, 1);
    ASSERT_TRUE(wild);
    EXPECT_EQ(wild->name(), "Wild");
    EXPECT_EQ(wild->x(), CELL / 2);
    EXPECT_EQ(wild->y(), CELL + CELL / 2);
    EXPECT_EQ(wild->alpha(), 1);

    auto expected = windowAt(*answer.stops);
    EXPECT_EQ(*answer.window, expected);
    expected[1][2] = "Wild";
    expectCellColours(last, expected, true);
    for (int i = 0; i + 1 < REELS; ++i)
        EXPECT_EQ(last.pixel(cellX(i, true) + CELL + 1, cellY(1, true) + CELL / 2) & 0xFFFFFF, kBackground)
            << "between reels " << i << " and " << i + 1;
    expectMatchesGolden(last, "src/slots/endtoend/golden/demo_slot_apart_landed.png");
}

}  // namespace
