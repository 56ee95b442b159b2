// CPU cost of one frame of the demo machine as a new player meets it, offscreen as
// `lumivane --offscreen` runs it: the local game server seats the new player there, the
// player's finger presses "SpinButton", and the frames between the reels' start and their
// landing are measured, then the frame in which the last reel lands, then the splash frame
// beside them. Each case's time is the game thread's CPU time per measured frame (the server
// answers on a thread of its own and is not counted); the frames around them (waiting for the
// flow to come back to idle, the press) are not measured. The goal is 1 ms per frame here.
#include <benchmark/benchmark.h>
#include <httplib.h>

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "../app/SplashGame.h"
#include "app/ControlPresser.h"
#include "core/app/MainGameView.h"
#include "core/command/HandleMobileGameInteractiveCommand.h"
#include "core/signals/BaseSignal.h"
#include "core/context/SceneGameContext.h"
#include "core/view/ViewLayerManager.h"
#include "platform/inject/Injector.h"
#include "server/model/LoginModel.h"
#include "platform/trace/DebugTrace.h"
#include "slots/util/ReelEngine.h"
#include "slotscreen/mediator/slots/SlotsTemplateMediator.h"
#include "slotscreen/view/slots/SlotsTemplateView.h"
#include "support/LoopbackGameServer.h"

using namespace lumi;

namespace {

namespace fs = std::filesystem;

double threadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// A new player at the demo machine: the local game server with its first-time machine on,
// the game against it with storage of its own, seated and idle. Started once for the cases
// that use it.
class DemoMachineSession {
public:
    // The running session, or null with the reason given to the case.
    static DemoMachineSession* get(benchmark::State& state) {
        if (!session_ && problem_.empty()) {
            auto started = std::make_unique<DemoMachineSession>();
            problem_ = started->start();
            if (problem_.empty()) session_ = std::move(started);
        }
        if (!session_) state.SkipWithError(problem_.c_str());
        return session_.get();
    }
    // The game and server stopped while everything they use is still there.
    static void end() { session_.reset(); }

    ~DemoMachineSession() {
        started_.disconnect();
        stopped_.disconnect();
        game_.reset();
        server_.reset();
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }

    // One frame of the fixed step at the game's pace (a frame every step of the wall clock,
    // as the shell runs them, so the server's answers and the wall-clock timers meet the
    // frames as they do in play); the measured frames call only this.
    void frame() {
        std::this_thread::sleep_until(nextFrame_);
        game_->application().runFrame(game_->config().fixedStep);
        const auto step = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
            std::chrono::duration<double>(game_->config().fixedStep));
        nextFrame_ = std::max(nextFrame_ + step, std::chrono::steady_clock::now());
    }

    // Frames until the condition holds or a minute has passed; whether it holds.
    template <typename Done>
    bool frameUntil(Done done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            frame();
        }
        return done();
    }

    // A press of the spin button where the flow takes one (idle, showing the last win's
    // paylines or its big-win celebration), run until the reels start; a press that only
    // hurries the win's count-up is followed by another, and free spins that start the reels
    // themselves need none. An empty text, or what went wrong.
    std::string pressSpin() {
        const int startsBefore = starts_;
        const auto started = [&] { return starts_ > startsBefore; };
        ControlPresser presser(*game_);
        for (int press = 0; press < 20 && !started(); ++press) {
            if (!frameUntil([&] { return started() || takesASpin(state()); })) {
                tellServerLog();
                return "the machine did not come back to a state that spins: " + state() + " under " +
                       presser.find("SpinButton").screen;
            }
            if (started()) break;
            if (!scripted_) {
                const std::string queued = serverControl(
                    "script", {{"specId", std::to_string(DEMO_MACHINE)}, {"stops", SPIN_STOPS}, {"outcomes", "[]"}});
                if (queued.find("\"OK\"") == std::string::npos) return "the spin was not scripted: " + queued;
                scripted_ = true;
            }
            const auto found = presser.find("SpinButton");
            if (!found.control) return "no SpinButton on " + found.screen;
            presser.touch(*found.control);
            frame();
            presser.release();
            int waited = 0;
            frameUntil([&] { return started() || ++waited > 60; });
        }
        return started() ? std::string() : "the presses did not start the reels";
    }

    // Between the reels' start and the landing of the last of them.
    bool spinning() const { return starts_ > 0 && landed_ < reels_; }
    int landed() const { return landed_; }
    int reels() const { return reels_; }

private:
    std::string start() {
        // Storage and secrets of its own: every run is a new player.
        folder_ = fs::temp_directory_path() / ("lumivane-bench-" + std::to_string(::getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        setenv("XDG_DATA_HOME", (folder_ / "data").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (folder_ / "config").c_str(), 1);
        try {
            server_ = std::make_unique<testing::LoopbackGameServer>(LUMI_DEVSERVER_CONTENT, LUMI_DEVSERVER_ASSETS,
                                                                     std::nullopt, true);
        } catch (const std::exception& e) {
            return std::string("no local game server: ") + e.what();
        }
        auto renderer = SdlRenderer::createOffscreen(LumivaneApp::WINDOW_WIDTH, LumivaneApp::WINDOW_HEIGHT);
        if (!renderer) return "no offscreen renderer";
        HandleMobileGameInteractiveCommand::resetClassState();
        LumivaneApp::Options options{};
        options.serverUrl = server_->url();
        game_ = std::make_unique<LumivaneApp>(std::move(renderer), nullptr, LUMI_CONTENT_DIR, options);
        if (!frameUntil([&] {
                auto screen = slotScreen();
                return game_->interactive() && screen && (screen->isLoaded() || screen->tornDown());
            })) {
            return "the new player was not seated at the demo machine";
        }
        auto screen = slotScreen();
        if (!screen->isLoaded() || !screen->reelEngine()) return "the demo machine's screen did not load";
        const auto& engine = screen->reelEngine();
        if (!engine->signals.reelsStarted || !engine->signals.reelStopped) return "the reels have no start or stop signal";
        reels_ = engine->numReels();
        // Enough chips for every spin of the run.
        auto login = injector()->get<LoginModel>();
        if (!login || !login->userId) return "no player signed in";
        userId_ = *login->userId;
        if (serverControl("player", {{"chips", "1e12"}}).find("chips") == std::string::npos) return "no chips for the run";
        started_ = engine->signals.reelsStarted->add([this](const ValueList&) {
            scripted_ = false;
            ++starts_;
            landed_ = 0;
        });
        stopped_ = engine->signals.reelStopped->add([this](const ValueList&) { ++landed_; });
        return {};
    }

    static bool takesASpin(const std::string& state) {
        return state == "idle" || state == "show_paylines" || state == "big_win";
    }
    // The server's last lines, which explain a flow that stopped.
    void tellServerLog() {
        std::vector<std::string> lines;
        for (const auto& line : server_->log()) {
            if (line.find("/slots/get ") == std::string::npos) lines.push_back(line);
        }
        for (std::size_t i = lines.size() > 12 ? lines.size() - 12 : 0; i < lines.size(); ++i)
            std::fprintf(stderr, "server: %s\n", lines[i].c_str());
    }
    // A test control of the local game server ("_devserver/" + path) for the player; its
    // answer's body, empty when there is none.
    std::string serverControl(const std::string& path, httplib::Params fields) {
        fields.emplace("userId", userId_);
        httplib::Client client(server_->url().substr(0, server_->url().size() - 1));
        client.set_read_timeout(10);
        const auto answer = client.Post(("/_devserver/" + path).c_str(), fields);
        return answer && answer->status == 200 ? answer->body : std::string();
    }
    Injector* injector() const {
        const auto& root = game_->root().rootView();
        auto* context = root ? static_cast<SceneGameContext*>(root->context().get()) : nullptr;
        return context ? context->injector().get() : nullptr;
    }
    std::shared_ptr<SlotsTemplateView> slotScreen() const {
        auto* in = injector();
        auto layers = in ? in->get<ViewLayerManager>() : nullptr;
        auto layer = layers && layers->hasLayer("game") ? layers->getLayer("game") : nullptr;
        for (int i = 0; layer && i < layer->numChildren(); ++i) {
            if (auto screen = std::dynamic_pointer_cast<SlotsTemplateView>(layer->getChildAt(i))) return screen;
        }
        return nullptr;
    }
    std::string state() const {
        auto screen = slotScreen();
        const Value value = screen ? screen->getContextValue(SlotsTemplateMediator::CURRENT_STATE) : Value();
        return value.asString() ? std::string(*value.asString()) : std::string("<none>");
    }

    static inline std::unique_ptr<DemoMachineSession> session_;
    static inline std::string problem_;

    // The content's first-time machine, where the server seats a new player.
    static constexpr int32_t DEMO_MACHINE = 100;
    // Every measured spin lands on the same window without a win, so that each run measures
    // the same frames: no anticipation, no celebration, no theme sequence holding the reels.
    static constexpr const char* SPIN_STOPS = "0,0,0,0,0";

    fs::path folder_;
    std::string userId_;
    bool scripted_ = false;
    std::chrono::steady_clock::time_point nextFrame_{};
    std::unique_ptr<testing::LoopbackGameServer> server_;
    std::unique_ptr<LumivaneApp> game_;
    Connection started_;
    Connection stopped_;
    int starts_ = 0;
    int landed_ = 0;
    int reels_ = 0;
};

// Every frame between the reels' start and the last one's landing; a new spin is pressed,
// unmeasured, whenever the last one has landed.
void BM_SpinningReelsFrame(benchmark::State& state) {
    auto* session = DemoMachineSession::get(state);
    if (!session) return;
    for (auto _ : state) {
        if (!session->spinning()) {
            state.PauseTiming();
            const std::string problem = session->pressSpin();
            state.ResumeTiming();
            if (!problem.empty()) {
                state.SkipWithError(problem.c_str());
                break;
            }
        }
        const double before = threadCpuSeconds();
        session->frame();
        state.SetIterationTime(threadCpuSeconds() - before);
    }
}
BENCHMARK(BM_SpinningReelsFrame)->UseManualTime()->Iterations(600)->Unit(benchmark::kMillisecond);

// The frame in which the last reel lands, one per spin.
void BM_LandingFrame(benchmark::State& state) {
    auto* session = DemoMachineSession::get(state);
    if (!session) return;
    for (auto _ : state) {
        state.PauseTiming();
        std::string problem = session->pressSpin();
        double landing = 0;
        while (problem.empty() && session->spinning()) {
            const double before = threadCpuSeconds();
            session->frame();
            landing = threadCpuSeconds() - before;
        }
        state.ResumeTiming();
        if (!problem.empty()) {
            state.SkipWithError(problem.c_str());
            break;
        }
        state.SetIterationTime(landing);
    }
}
BENCHMARK(BM_LandingFrame)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

// The splash frame of bench_app, timed the same way, for comparison.
void BM_SplashFrame(benchmark::State& state) {
    auto game = bench::startOnTheSplash(state, LUMI_CONTENT_DIR);
    if (!game) return;
    Application& app = game->application();
    for (auto _ : state) {
        const double before = threadCpuSeconds();
        app.runFrame(game->config().fixedStep);
        state.SetIterationTime(threadCpuSeconds() - before);
    }
}
BENCHMARK(BM_SplashFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // The game's diagnostic lines (every request, every warning) would bury the report.
    if (!std::getenv("LUMI_BENCH_TRACE")) DebugTrace::setSink([](std::string_view) {});
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    DemoMachineSession::end();
    benchmark::Shutdown();
    return 0;
}
