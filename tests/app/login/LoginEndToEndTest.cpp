// A run whose automatic login fails shows the login screen; a guest login from it goes on with
// the session; a login screen whose bundle the asset server lacks restarts the session at a
// pace, not in a storm. The game runs offscreen in this process against the local game server.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <span>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/LumivaneApp.h"
#include "core/app/MainGameView.h"
#include "core/app/VTGSlotsMobileAndroid.h"
#include "core/context/SceneGameContext.h"
#include "core/record/Coercion.h"
#include "core/signals/BaseSignal.h"
#include "core/util/DeviceProfile.h"
#include "core/view/ViewLayerManager.h"
#include "platform/audio/Mixer.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/audio/Sound.h"
#include "platform/display/Stage.h"
#include "platform/display/TouchPhase.h"
#include "platform/image/ImageCodec.h"
#include "platform/json/JsonReader.h"
#include "platform/native/NativeServices.h"
#include "platform/native/facebook/FakeFacebookSdk.h"
#include "platform/native/push/FakePushNotifications.h"
#include "platform/trace/DebugTraceCapture.h"
#include "platform/render_sdl/SdlRenderer.h"
#include "platform/time/FakeClock.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/value/Array.h"
#include "platform/value/Object.h"
#include "resources/sounds/MiniSoundManager.h"
#include "resources/sounds/SoundManager.h"
#include "screen/view/LoadingView.h"
#include "screen/view/LoginView.h"
#include "screen/view/MessageBoxView.h"
#include "server/processes/DoLogin.h"
#include "server/processes/GameRestart.h"
#include "server/model/LoginModel.h"
#include "support/FileBytes.h"
#include "support/FrameLoop.h"
#include "support/GameEndToEnd.h"
#include "support/LoopbackGameServer.h"
#include "support/RecordingConsole.h"

namespace lumi {
namespace {

namespace fs = std::filesystem;
using testing::count;
using testing::joined;
using testing::Lines;

Lines errors(const testing::RecordingConsole& console) {
    Lines out;
    for (const auto& line : console.lines) {
        if (line.rfind("ERROR", 0) == 0) out.push_back(line);
    }
    return out;
}

class LoginEndToEndTest : public testing::GameEndToEndTest {
protected:
    std::shared_ptr<ViewLayerManager> layers() {
        SceneGameContext* c = context();
        return c ? c->injector()->get<ViewLayerManager>() : nullptr;
    }
    std::shared_ptr<LoginView> loginScreen() {
        auto l = layers();
        return l && l->hasLayer("game") ? std::dynamic_pointer_cast<LoginView>(l->layerGetChildByName("game", "Login"))
                                        : nullptr;
    }
    std::string layerText() {
        std::string out;
        auto l = layers();
        for (const auto& name : l ? l->layerNames() : std::vector<std::string>{}) {
            out += name + ":";
            auto layer = l->getLayer(name);
            for (int i = 0; i < layer->numChildren(); ++i) out += " " + layer->getChildAt(i)->name();
            out += "\n";
        }
        return out;
    }

    // Refuses the automatic guest login's creation token once: the login screen follows.
    void refuseFirstLogin() {
        devserver::Fault refused;
        refused.path = "user/requestcreate";
        refused.status = 500;
        refused.times = 1;
        server->faults().add(refused);
    }
};

TEST_F(LoginEndToEndTest, a_failed_automatic_login_shows_the_login_screen_and_its_guest_button_logs_in) {
    refuseFirstLogin();
    ASSERT_TRUE(start()) << "no offscreen renderer";
    // The screens made from now on log to a console the test reads.
    auto console = recordConsole();
    ASSERT_TRUE(console);

    ASSERT_TRUE(runUntil([&] {
        auto login = loginScreen();
        return login && login->isLoaded() && game->interactive();
    })) << "no login screen: " << (loginScreen() ? "not loaded" : "absent") << "\n" << joined(server->log())
        << joined(errors(*console)) << layerText();
    auto login = loginScreen();
    EXPECT_EQ(game->interactions(), 1) << "the login screen announced the game interactive";
    SceneGameContext& c = *context();
    const std::string device = Coercion::toText(c.injector()->value("vtgDevice"));
    ASSERT_FALSE(device.empty());
    ASSERT_TRUE(login->versionNumber());
    EXPECT_EQ(login->versionNumber()->text(), Coercion::toText(c.injector()->value("appVersion")) + ":" +
                                                  Coercion::toText(c.injector()->value("staticDataVersion")));
    auto loading = LoadingView::instance();
    ASSERT_TRUE(loading);
    runUntil([&] { return !loading->visible(); });
    EXPECT_FALSE(loading->visible()) << "the login screen hid the loading screen";
    // The screen's own "OnShow" fades its title, prompt and buttons in.
    const auto fading = login->getControl("guest");
    ASSERT_TRUE(fading);
    EXPECT_TRUE(runUntil([&] { return fading->alpha() >= 1; })) << "the guest button faded in";
    const PixelBuffer shot = savePng("login-screen.png");
    ASSERT_EQ(shot.width(), 1280);
    // The guest button's green beside its label, below the social button's blue.
    const auto channel = [](uint32_t pixel, int shift) { return (pixel >> shift) & 0xFF; };
    const uint32_t guestPixel = shot.pixel(420, 503);
    EXPECT_GT(channel(guestPixel, 8), channel(guestPixel, 16) + 40) << std::hex << guestPixel;
    const uint32_t socialPixel = shot.pixel(420, 372);
    EXPECT_GT(channel(socialPixel, 0), channel(socialPixel, 16) + 40) << std::hex << socialPixel;

    int loadingShown = 0;
    auto showLoading = c.injector()->get<BaseSignal>("ShowLoadingViewSignal");
    ASSERT_TRUE(showLoading);
    Connection shown = showLoading->add([&](const ValueList&) { ++loadingShown; });
    const std::size_t pressedAt = server->log().size();
    auto guest = std::dynamic_pointer_cast<ui::Button>(login->getControl("guest"));
    ASSERT_TRUE(guest);
    tap(*guest);
    // Held, so that no later step can take an earlier one's address.
    std::set<std::shared_ptr<DisplayObject>> doLogins;
    auto watchHidden = [&] {
        auto l = layers();
        auto hidden = l ? l->getLayer("hidden") : nullptr;
        for (int i = 0; hidden && i < hidden->numChildren(); ++i) {
            auto child = hidden->getChildAt(i);
            if (std::dynamic_pointer_cast<DoLogin>(child)) doLogins.insert(child);
        }
    };
    bool loadingShownWhenGone = false;
    ASSERT_TRUE(runUntil(
        [&] {
            if (loginScreen()) return false;
            loadingShownWhenGone = loadingShownWhenGone || loading->visible();
            return !doLogins.empty();
        },
        watchHidden))
        << "no login";
    EXPECT_TRUE(loadingShownWhenGone) << "the loading screen shows again";
    runUntil([&] { return count(server->log(), "POST /common/playerData 200", pressedAt) > 0; }, watchHidden);
    shown.disconnect();

    EXPECT_EQ(doLogins.size(), 1u) << "exactly one DoLogin on \"hidden\"";
    EXPECT_EQ(loadingShown, 1);
    const Lines log = server->log();
    SCOPED_TRACE(joined(log));
    EXPECT_EQ(count(log, "POST /user/requestcreate 500"), 1u);
    EXPECT_EQ(count(log, "POST /user/requestcreate 200", pressedAt), 1u);
    EXPECT_EQ(count(log, "POST /user/createguest2 200", pressedAt), 1u);
    // The account the guest login made: the device id and the first name it was sent.
    std::ifstream stateFile(folder / "state.json");
    std::stringstream text;
    text << stateFile.rdbuf();
    const auto state = json::parse(text.str());
    ASSERT_TRUE(state.ok()) << text.str();
    bool found = false;
    const Value players = state.value["players"];
    if (auto list = players.asArray()) {
        for (std::size_t i = 0; i < list->size(); ++i) {
            const Value& p = list->at(i);
            found = found || (p["device"].asString().value_or("") == device && p["firstName"].asString().value_or("") == "Guest");
        }
    }
    EXPECT_TRUE(found) << text.str();
    EXPECT_EQ(joined(errors(*console)), "");
}

// The loudest sample of a sound played at level 1 on a mixer of its own.
float loudestAtFullLevel(const std::string& mp3) {
    auto owned = std::make_unique<NullAudioBackend>();
    NullAudioBackend& out = *owned;
    auto mixer = std::make_shared<Mixer>(std::move(owned));
    auto sound = Sound::fromBytes(mixer, std::span(reinterpret_cast<const uint8_t*>(mp3.data()), mp3.size()));
    if (!sound) return 0;
    auto channel = sound->play();
    float loudest = 0;
    for (int i = 0; i < 120; ++i) {
        mixer->update(1.0 / 60);
        for (float sample : out.lastOutput()) loudest = std::max(loudest, std::fabs(sample));
    }
    return loudest;
}

// The loading and login screens' layouts name no sound, so nothing of theirs reaches the mixer
// by itself. What does is followed here, into the game's silent mixer: their sound managers at
// the player's volumes before the server's settings arrive, a sound the engine loads from the
// asset server and plays while the login screen shows, the device's master volume, and the
// master volume the game sets going to the background and back.
TEST_F(LoginEndToEndTest, sounds_at_the_loading_and_login_screens_reach_the_games_silent_mixer) {
    const fs::path assets = folder / "assets";
    fs::copy(LUMI_DEVSERVER_ASSETS, assets, fs::copy_options::recursive);
    const fs::path tone = fs::path(LUMI_SOURCE_DIR) / "tests/platform/audio/fixtures/tone.mp3";
    fs::create_directories(assets / "sounds");
    fs::copy_file(tone, assets / "sounds/Tone.mp3");
    server = std::make_unique<testing::LoopbackGameServer>(LUMI_DEVSERVER_CONTENT, assets, folder / "state.json");
    refuseFirstLogin();
    ASSERT_TRUE(start()) << "no offscreen renderer";
    const std::shared_ptr<Mixer> mixer = game->audio().mixer();
    auto* silent = dynamic_cast<NullAudioBackend*>(&mixer->backend());
    ASSERT_TRUE(silent) << "offscreen the game opens no sound device";

    double loadingSound = -1, loadingMusic = -1;
    ASSERT_TRUE(runUntil([&] {
        auto loading = LoadingView::instance();
        if (loading && loading->isLoaded() && loading->localSoundManager() && loadingSound < 0) {
            loadingSound = loading->localSoundManager()->soundVolume();
            loadingMusic = loading->localSoundManager()->musicVolume();
        }
        auto login = loginScreen();
        return login && login->isLoaded() && game->interactive();
    })) << joined(server->log());
    EXPECT_DOUBLE_EQ(loadingSound, 0.6);
    EXPECT_DOUBLE_EQ(loadingMusic, 0.6);
    auto login = loginScreen();
    ASSERT_TRUE(login->localSoundManager());
    EXPECT_DOUBLE_EQ(login->localSoundManager()->soundVolume(), 0.6);
    EXPECT_DOUBLE_EQ(login->localSoundManager()->musicVolume(), 0.6);

    // Played by path, as a layout names a sound: loaded through the resource manager, heard at
    // the player's 0.6 under the master volume, and ended on the frames of the game.
    const float full = loudestAtFullLevel(testing::readBytes(tone));
    ASSERT_GT(full, 0.05f);
    SoundManager* sounds = SoundManager::instance();
    ASSERT_TRUE(sounds);
    const auto playOnce = [&] {
        bool ended = false;
        float loudest = 0;
        std::size_t voices = 0;
        sounds->play("sounds/Tone.mp3", "_ALL_", -1, [&] { ended = true; });
        runUntil([&] { return ended; },
                 [&] {
                     voices = std::max(voices, mixer->activeVoices());
                     for (float sample : silent->lastOutput()) loudest = std::max(loudest, std::fabs(sample));
                 });
        EXPECT_TRUE(ended);
        EXPECT_EQ(voices, 1u);
        return loudest;
    };
    EXPECT_NEAR(playOnce(), 0.6f * full, 1e-4f);
    EXPECT_EQ(count(server->log(), "/sounds/Tone.mp3 200"), 1u) << joined(server->log());
    game->audio().masterVolume().setVolume(0.5);
    EXPECT_NEAR(playOnce(), 0.3f * full, 1e-4f) << "the device's master volume scales it";

    // Away from the game, it is silent; back, the volume it had.
    game->application().deactivate();
    game->application().runFrame(game->config().fixedStep);
    EXPECT_DOUBLE_EQ(mixer->masterVolume(), 0);
    game->application().activate();
    game->application().runFrame(game->config().fixedStep);
    EXPECT_DOUBLE_EQ(mixer->masterVolume(), 0.5);
}

// A device whose social-network SDK still holds a token: the start-up login reads the user
// through the SDK, logs in at the game server with the token and goes on as "facebook", one
// account per social id; the token reaches no console line, trace line or server log line.
TEST_F(LoginEndToEndTest, a_token_the_sdk_holds_logs_in_at_the_game_server_as_facebook_and_reaches_no_log) {
    const std::string token = "EAAB-endtoend-token-0x51";
    DebugTraceCapture trace;
    FakeFacebookSdk* sdk = startWithFakeFacebook(token);
    ASSERT_TRUE(sdk) << "no offscreen renderer";
    scriptFacebookUser(*sdk, R"({"id":"10150","name":"Ada Lovelace","first_name":"Ada"})");
    auto console = recordConsole();
    ASSERT_TRUE(console);

    ASSERT_TRUE(runUntil([&] { return count(server->log(), "POST /common/playerData 200") > 0; }))
        << joined(server->log()) << joined(errors(*console)) << layerText();
    const Lines log = server->log();
    SCOPED_TRACE(joined(log));
    EXPECT_EQ(count(log, "POST /user/login 200"), 1u);
    EXPECT_EQ(count(log, "POST /user/createguest2"), 0u) << "no guest account";
    auto loginModel = context()->injector()->get<LoginModel>();
    ASSERT_TRUE(loginModel);
    EXPECT_EQ(loginModel->sn(), "facebook");
    const std::vector<NativeCall> graph = sdk->calls().all(FakeFacebookSdk::GRAPH_REQUEST);
    ASSERT_GE(graph.size(), 2u);
    EXPECT_EQ(graph[0].args.at(0), "/me");
    EXPECT_EQ(graph[1].args.at(0), "/me/permissions");

    std::ifstream stateFile(folder / "state.json");
    std::stringstream state;
    state << stateFile.rdbuf();
    EXPECT_NE(state.str().find("\"facebookId\":\"10150\""), std::string::npos) << state.str();
    EXPECT_EQ(state.str().find(token), std::string::npos);
    testing::expectInNoLine(token, log, *console, trace);
    EXPECT_EQ(joined(errors(*console)), "");
}

// A reward link that opened the game before the login: after it, one claim shows the reward
// over the first screen.
TEST_F(LoginEndToEndTest, a_ticket_link_before_the_login_is_claimed_once_and_its_reward_shown_over_the_first_screen) {
    openUrl = "qjx://reward?ticketId=LINK-T1&kxSrc=dl_mail";
    ASSERT_TRUE(start()) << "no offscreen renderer";
    // The box waits behind the loading screen until the first screen is up.
    ASSERT_TRUE(runUntil([&] { return layers() && messageBox() != nullptr && game->interactive(); }))
        << joined(server->log());
    runFrames(30);
    auto box = messageBox();
    ASSERT_TRUE(box->titleLabel());
    EXPECT_EQ(box->titleLabel()->text(), "SUPER!");
    savePng("link-ticket-claimed.png");
    EXPECT_EQ(count(server->log(), "POST /common/claimRewardTicket 200"), 1u) << joined(server->log());
    runFrames(60);
    EXPECT_EQ(count(server->log(), "POST /common/claimRewardTicket 200"), 1u) << "claimed once";
}

// A notification that carries a reward ticket before the login: the claim step after the login
// claims it once and shows the reward; the same ticket after a return from the background is
// not claimed again. The device token goes to the server once, in no log.
TEST_F(LoginEndToEndTest, a_ticket_a_notification_brought_before_the_login_is_claimed_once_after_it) {
    const std::string token = "fcm-endtoend-token-0x58";
    DebugTraceCapture trace;
    NativeServicesSettings native;
    native.push = NativeServicesSettings::Form::Fake;
    ASSERT_TRUE(start(nullptr, native)) << "no offscreen renderer";
    FakePushNotifications* push = game->native().fakePush();
    ASSERT_TRUE(push);
    push->setDeviceToken(token);
    auto notify = [&](const std::string& ticketId) {
        push->raiseLater({"pushnotification:notification", R"({"data": {"ticketId": ")" + ticketId + R"("}})"});
    };
    ASSERT_TRUE(runUntil([&] { return push->isSetUp(); })) << "the push service was never set up";
    ASSERT_EQ(count(server->log(), "POST /user/"), 0u) << "set up before the login";
    notify("PUSH-T1");

    auto box = [&] {
        auto l = layers();
        auto popup = l && l->hasLayer("popup") ? l->getLayer("popup") : nullptr;
        for (int i = 0; popup && i < popup->numChildren(); ++i) {
            if (auto b = std::dynamic_pointer_cast<MessageBoxView>(popup->getChildAt(i))) return b;
        }
        return std::shared_ptr<MessageBoxView>();
    };
    ASSERT_TRUE(runUntil([&] { return box() && box()->isLoaded(); })) << joined(server->log());
    runUntil([&] { return true; });
    savePng("push-ticket-claimed.png");
    ASSERT_TRUE(box()->titleLabel());
    EXPECT_EQ(box()->titleLabel()->text(), "SUPER!");
    Lines log = server->log();
    auto at = [&](const std::string& text, std::size_t from) {
        for (std::size_t i = from; i < log.size(); ++i) {
            if (log[i].find(text) != std::string::npos) return i;
        }
        return log.size();
    };
    const std::size_t data = at("POST /common/playerData 200", 0);
    EXPECT_LT(at("POST /fcmtokens/ 200 (a token)", data), log.size()) << "after the player data: " << joined(log);
    EXPECT_LT(at("POST /common/claimRewardTicket 200", data), log.size()) << joined(log);

    // Away and back: the foreground asks again, and the same ticket again claims nothing.
    game->application().deactivate();
    game->application().runFrame(game->config().fixedStep);
    game->application().activate();
    game->application().runFrame(game->config().fixedStep);
    notify("PUSH-T1");
    // Time for a wrong claim to reach the server.
    for (int i = 0; i < 60; ++i) {
        game->application().runFrame(game->config().fixedStep);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    log = server->log();
    SCOPED_TRACE(joined(log));
    EXPECT_EQ(count(log, "POST /common/claimRewardTicket 200"), 1u);
    EXPECT_EQ(count(log, "POST /fcmtokens/"), 1u);
    std::ifstream stateFile(folder / "state.json");
    std::stringstream state;
    state << stateFile.rdbuf();
    EXPECT_NE(state.str().find("PUSH-T1"), std::string::npos);
    for (const std::string& line : trace.lines()) {
        EXPECT_EQ(line.find(token), std::string::npos) << line;
        EXPECT_EQ(line.find("PUSH-T"), std::string::npos) << line;
    }
    for (const std::string& line : log) EXPECT_EQ(line.find(token), std::string::npos) << line;
}

// The game on the test's clocks: every frame is a sixtieth of a second of the game's time on
// both its frame clock and its wall clock, so a minute of the game passes in seconds. The
// server answers in real time, which the short sleep after each frame leaves it; its answers
// therefore take more of the game's time than they would at the normal pace, never less.
class GameTimeEndToEndTest : public LoginEndToEndTest {
protected:
    static int64_t wallNowMs() {
        using namespace std::chrono;
        return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    }
    int64_t gameMs() const { return frames * 1000 / 60; }
    // Frames until the condition holds or `limitMs` of the game's time have passed; whether it
    // holds. `each` runs after every frame.
    bool runFor(int64_t limitMs, const std::function<bool()>& done, const std::function<void()>& each = {}) {
        const int64_t end = gameMs() + limitMs;
        testing::FrameLoop loop([&] {
            ++frames;
            clock.advance(gameMs() - clock.monotonicMs());
            game->application().runFrame(game->config().fixedStep);
            if (each) each();
        });
        while (!done() && gameMs() < end) loop.frame();
        return done();
    }

    FakeClock clock{wallNowMs()};
    int64_t frames = 0;
};

TEST_F(GameTimeEndToEndTest, a_login_screen_whose_bundle_is_missing_restarts_at_a_growing_pace_until_the_bundle_is_back) {
    // The guest login is refused once, so the login screen comes up; the asset server has no
    // bundle for it.
    devserver::Fault refused;
    refused.path = "user/createguest2";
    refused.status = 502;
    refused.times = 1;
    server->faults().add(refused);
    ASSERT_TRUE(start(&clock)) << "no offscreen renderer";
    ASSERT_TRUE(runFor(10'000, [&] {
        return context() && !context()->injector()->value("assetsUrl").isNullish() && DeviceProfile::current();
    }));
    const std::string assets = Coercion::toText(context()->injector()->value("assetsUrl"));
    ASSERT_EQ(assets.rfind(server->url(), 0), 0u) << assets;
    const std::string bundle = assets.substr(server->url().size()) + "Amf/" + DeviceProfile::current()->name() + "/Login.amf";
    devserver::Fault missing;
    missing.path = bundle;
    missing.status = 404;
    server->faults().add(missing);

    // The game's time of every restart's version refresh, the moments a restart waited alone on
    // "hidden", and those of them without the loading screen and its network-issues marker up.
    std::vector<int64_t> restarts;
    std::size_t seen = 0;
    int pauses = 0;
    int barePauses = 0;
    auto watch = [&] {
        const Lines log = server->log();
        for (; seen < log.size(); ++seen) {
            if (log[seen].rfind("GET /latest_version ", 0) == 0) restarts.push_back(gameMs());
        }
        auto l = layers();
        auto hidden = l ? l->getLayer("hidden") : nullptr;
        if (!hidden || hidden->numChildren() != 1 || !std::dynamic_pointer_cast<GameRestart>(hidden->getChildAt(0))) return;
        ++pauses;
        auto loading = LoadingView::instance();
        const bool shown = loading && loading->visible() && loading->networkIssues() && loading->networkIssues()->visible();
        barePauses += shown ? 0 : 1;
    };
    runFor(60'000, [] { return false; }, watch);
    const Lines minute = server->log();
    SCOPED_TRACE(joined(minute));
    ASSERT_GE(count(minute, "GET /" + bundle + " 404"), 3u) << "the login screen asked for its bundle";
    ASSERT_FALSE(restarts.empty());
    // The start's own version refresh is no restart.
    const std::size_t restarted = restarts.size() - 1;
    EXPECT_LE(restarted, 12u);
    EXPECT_LE(minute.size(), 80u) << "requests in all";
    ASSERT_GE(restarts.size(), 2u);
    EXPECT_GE(restarts.back() - restarts[1], 30'000) << "the restarts go on past the longest pauses";
    EXPECT_GT(pauses, 0);
    EXPECT_EQ(barePauses, 0) << "the player sees that the game waits";
    EXPECT_FALSE(game->interactive());

    // The bundle is back: the next restart that shows the login screen shows it, and the game
    // becomes interactive.
    server->faults().clear();
    const std::size_t cleared = minute.size();
    ASSERT_TRUE(runFor(75'000, [&] {
        auto login = loginScreen();
        return login && login->isLoaded() && game->interactive();
    })) << joined(server->log()) << layerText();
    const Lines after = server->log();
    EXPECT_EQ(count(after, "GET /" + bundle + " 200", cleared), 1u);
    EXPECT_LE(count(after, "GET /latest_version ", cleared), 2u) << "a relogin's restart at most before it";
}

}  // namespace
}  // namespace lumi
