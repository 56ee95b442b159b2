#pragma once

// The game in this process, offscreen, against the local game server on a thread of its own,
// both over their shipped content: the fixture of the end-to-end runs of the whole game. A
// target that uses it defines LUMI_CONTENT_DIR, LUMI_DEVSERVER_CONTENT, LUMI_DEVSERVER_ASSETS
// and LUMI_ARTIFACT_DIR.
#include <gtest/gtest.h>

#include <httplib.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/LumivaneApp.h"
#include "core/app/MainGameView.h"
#include "core/app/VTGSlotsMobileAndroid.h"
#include "core/command/HandleMobileGameInteractiveCommand.h"
#include "core/context/SceneGameContext.h"
#include "core/view/ViewLayerManager.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/TouchPhase.h"
#include "platform/image/ImageCodec.h"
#include "platform/json/JsonReader.h"
#include "platform/native/NativeServices.h"
#include "platform/native/facebook/FakeFacebookSdk.h"
#include "platform/render_sdl/SdlRenderer.h"
#include "screen/view/MessageBoxView.h"
#include "server/service/IPlayerService.h"
#include "support/FrameLoop.h"
#include "platform/trace/DebugTraceCapture.h"
#include "support/LoopbackGameServer.h"
#include "support/RecordingConsole.h"

namespace lumi::testing {

using Lines = std::vector<std::string>;

// The lines from `from` on that contain the text.
inline std::size_t count(const Lines& log, const std::string& line, std::size_t from = 0) {
    std::size_t n = 0;
    for (std::size_t i = from; i < log.size(); ++i) n += log[i].find(line) != std::string::npos;
    return n;
}

inline std::string joined(const Lines& lines) {
    std::string all;
    for (const auto& line : lines) all += line + "\n";
    return all;
}

// No line of the server's log, the game's console or the trace holds the secret.
inline void expectInNoLine(const std::string& secret, const Lines& log, const RecordingConsole& console,
                           const DebugTraceCapture& trace) {
    Lines captured = log;
    for (const std::string& line : console.lines) captured.push_back(line);
    for (const std::string& line : trace.lines()) captured.push_back(line);
    for (const std::string& line : captured) EXPECT_EQ(line.find(secret), std::string::npos) << line;
}

class GameEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        // The game's storage and secrets in a folder of the test's own.
        setenv("XDG_DATA_HOME", (folder / "data").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (folder / "config").c_str(), 1);
        server = std::make_unique<LoopbackGameServer>(LUMI_DEVSERVER_CONTENT, LUMI_DEVSERVER_ASSETS, folder / "state.json");
        // Each case is a run of its own: the game becomes interactive once per run, and only
        // then does the native splash go.
        HandleMobileGameInteractiveCommand::resetClassState();
    }
    void TearDown() override {
        game.reset();
        server.reset();
    }

    // The game on the machine's clocks, or on clocks the test moves.
    // `native` chooses the native services' forms (a test scripts the fakes).
    bool start(IClock* clock = nullptr, NativeServicesSettings native = {}) {
        auto renderer = SdlRenderer::createOffscreen(LumivaneApp::WINDOW_WIDTH, LumivaneApp::WINDOW_HEIGHT);
        if (!renderer) return false;
        LumivaneApp::Options options{};
        options.serverUrl = server->url();
        options.clock = clock;
        options.native = native;
        options.openUrl = openUrl;
        game = std::make_unique<LumivaneApp>(std::move(renderer), nullptr, LUMI_CONTENT_DIR, options);
        return true;
    }
    // The game with the social network's scriptable fake, which starts at once with no
    // deferred link and holds the token when one is given; the fake, or null without a renderer.
    FakeFacebookSdk* startWithFakeFacebook(const std::optional<std::string>& token = std::nullopt,
                                           IClock* clock = nullptr) {
        NativeServicesSettings native;
        native.facebook = NativeServicesSettings::Form::Fake;
        if (!start(clock, native)) return nullptr;
        auto* sdk = dynamic_cast<FakeFacebookSdk*>(game->native().facebook().get());
        if (!sdk) return nullptr;
        if (token) sdk->setAccessToken(FacebookAccessToken{*token});
        sdk->scriptInitialize();
        sdk->scriptDeferredAppLink(Value());
        return sdk;
    }
    // The network's answers about the player: the profile ("/me", JSON text) and the granted
    // e-mail permission.
    static void scriptFacebookUser(FakeFacebookSdk& sdk, const std::string& me) {
        sdk.scriptGraph("/me", json::parse(me).value);
        sdk.scriptGraph("/me/permissions", json::parse(R"({"data":[{"permission":"email","status":"granted"}]})").value);
    }
    SceneGameContext* context() {
        const auto& view = game->root().rootView();
        return view && view->context() ? static_cast<SceneGameContext*>(view->context().get()) : nullptr;
    }
    // Frames at the normal pace (the server answers in real time) until the condition holds
    // or a minute has passed; `each` runs after every frame.
    bool runUntil(const std::function<bool()>& done, const std::function<void()>& each = {}) {
        FrameLoop loop([&] {
            game->application().runFrame(game->config().fixedStep);
            if (each) each();
        });
        return loop.until(done, std::chrono::seconds(60));
    }
    // The frame as drawn, also kept as a PNG artifact.
    PixelBuffer savePng(const std::string& name) {
        auto& renderer = static_cast<SdlRenderer&>(game->renderer());
        PixelBuffer pixels = renderer.renderAndCapture(&game->application().stage(), &game->application().overlay());
        std::string error;
        auto png = ImageCodec::encodePng(pixels, &error);
        EXPECT_FALSE(png.empty()) << error;
        std::ofstream(std::filesystem::path(LUMI_ARTIFACT_DIR) / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        return pixels;
    }
    // A finger down and up on the middle of the object, through the stage's touches; the
    // release is taken in the next frame.
    void tap(const DisplayObject& target) {
        const Point centre = target.localToGlobal({target.width() / 2 / target.scaleX(), target.height() / 2 / target.scaleY()});
        auto& touches = game->application().stage().touchProcessor();
        touches.enqueue(0, TouchPhase::Began, centre.x, centre.y);
        game->application().runFrame(game->config().fixedStep);
        touches.enqueue(0, TouchPhase::Ended, centre.x, centre.y);
    }

    Injector& injector() { return *context()->injector(); }
    // Once the composition root exists, a console that the screens made from then on log to;
    // null when the root never came.
    std::shared_ptr<RecordingConsole> recordConsole() {
        if (!runUntil([&] { return context() != nullptr; })) return nullptr;
        auto console = std::make_shared<RecordingConsole>();
        injector().mapInstance<ConsoleModel>(console);
        return console;
    }
    void runFrames(int n) {
        for (int i = 0; i < n; ++i) game->application().runFrame(game->config().fixedStep);
    }
    // A tap, and a frame more that takes its release.
    void press(const DisplayObject& target) {
        tap(target);
        runFrames(1);
    }
    // A test control of the local game server ("_devserver/" + path), sent from the loopback
    // address: its answer's body.
    std::string serverControl(const std::string& path, const httplib::Params& fields) {
        httplib::Client client("127.0.0.1", std::stoi(server->url().substr(server->url().rfind(':') + 1)));
        client.set_read_timeout(10);
        const auto answer = client.Post(("/_devserver/" + path).c_str(), fields);
        EXPECT_TRUE(answer && answer->status == 200) << path << ": " << (answer ? answer->body : "no answer");
        return answer ? answer->body : std::string();
    }
    // The local game server's player control.
    void setPlayer(const httplib::Params& fields) { serverControl("player", fields); }
    // Asks for the player data and runs frames until the answer is in the player model (the
    // server's log line comes before the game has read the answer).
    void refreshPlayerData() {
        const std::size_t before = count(server->log(), "POST /common/playerData 200");
        auto applied = std::make_shared<bool>(false);
        injector().get<IPlayerService>()->updatePlayerData(false, [applied](const std::vector<Value>&) { *applied = true; });
        ASSERT_TRUE(runUntil([&] { return *applied && count(server->log(), "POST /common/playerData 200") > before; }));
        runFrames(2);
    }
    // The message box on the "popup" layer, once built.
    std::shared_ptr<MessageBoxView> messageBox() {
        auto popup = injector().get<ViewLayerManager>()->getLayer("popup");
        for (int i = 0; popup && i < popup->numChildren(); ++i) {
            auto box = std::dynamic_pointer_cast<MessageBoxView>(popup->getChildAt(i));
            if (box && box->isLoaded()) return box;
        }
        return nullptr;
    }

    // One folder per case: the cases may run side by side.
    const std::filesystem::path folder =
        std::filesystem::path(LUMI_ARTIFACT_DIR) / ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::unique_ptr<LoopbackGameServer> server;
    std::unique_ptr<LumivaneApp> game;
    // A link the system opens the game with, before anything else; none by default.
    std::string openUrl;
};

}  // namespace lumi::testing
