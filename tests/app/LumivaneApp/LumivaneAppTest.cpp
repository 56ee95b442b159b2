/*
 * Runs the application in-process on an offscreen renderer and checks how its link handling,
 * caches and audio are wired together. Each test builds a game through start, asserts that it
 * exists and advances it by calling runFrame itself. Results are read from the game object, from
 * its injector or from the shared serialization context. A listener or a planted cache entry has
 * to be in place before the step that is meant to act on it.
 */
#include "app/LumivaneApp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/app/MainGameView.h"
#include "core/app/VTGSlotsMobileAndroid.h"
#include "core/context/SceneGameContext.h"
#include "core/util/DeviceProfile.h"
#include "platform/audio/Mixer.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/native/NativeServices.h"
#include "platform/native/firebase/IFirebase.h"
#include "platform/render_sdl/SdlRenderer.h"
#include "resources/resources/ResourceServices.h"
#include "resources/sounds/SoundManager.h"
#include "server/serialization/SerializationContext.h"

namespace lumi {
namespace {

// Returns null when no offscreen renderer can be made, so callers assert on the result before
// using it.
std::unique_ptr<LumivaneApp> start(LumivaneApp::Options options) {
    auto renderer = SdlRenderer::createOffscreen(LumivaneApp::WINDOW_WIDTH, LumivaneApp::WINDOW_HEIGHT);
    if (!renderer) return nullptr;
    return std::make_unique<LumivaneApp>(std::move(renderer), nullptr, LUMI_CONTENT_DIR, std::move(options));
}

TEST(LumivaneAppTest, an_opened_url_of_the_link_scheme_reaches_the_game_as_a_dynamic_link) {
    LumivaneApp::Options options{};
    options.openUrl = "qjx://open?ticketId=T";
    auto game = start(options);
    ASSERT_TRUE(game) << "no offscreen renderer";
    IFirebase& firebase = *game->native().firebase();
    std::vector<std::string> links;
    firebase.setDynamicLinkUrlScheme("qjx");
    firebase.on(IFirebase::DYNAMIC_LINK_RECEIVED, [&](const std::string& link) { links.push_back(link); });
    // The listener is added after the game was built with the URL, so the link has to wait for
    // these frames. Comparing the whole vector also catches a second delivery.
    for (int i = 0; i < 5; ++i) game->application().runFrame(game->config().fixedStep);
    EXPECT_EQ(links, std::vector<std::string>{"qjx://open?ticketId=T"});
}

TEST(LumivaneAppTest, applying_the_device_profile_empties_the_mappers_caches) {
    auto game = start({});
    ASSERT_TRUE(game) << "no offscreen renderer";
    for (int i = 0; i < 3; ++i) game->application().runFrame(game->config().fixedStep);
    ASSERT_EQ(DeviceProfile::current(), &DeviceProfile::DEVICE_PROFILE_PHONE);
    auto& caches = SerializationContext::shared().caches();
    // Plants an entry first, because an empty lookup after apply() would prove nothing without it.
    caches._pkgLookup.putItem("game", "game.");
    DeviceProfile::current()->apply();
    EXPECT_EQ(caches._pkgLookup.getItem("game"), std::nullopt);
}

TEST(LumivaneAppTest, offscreen_the_sounds_go_to_the_silent_mixer_at_the_devices_master_volume) {
    // Offscreen, without --mute, the sound device is never asked for.
    int deviceAsked = 0;
    LumivaneApp::Options options{};
    options.openSoundDevice = [&](std::string*) -> std::unique_ptr<IAudioBackend> {
        ++deviceAsked;
        return nullptr;
    };
    auto game = start(options);
    ASSERT_TRUE(game) << "no offscreen renderer";
    const std::shared_ptr<Mixer> mixer = game->audio().mixer();
    EXPECT_TRUE(dynamic_cast<NullAudioBackend*>(&mixer->backend()));
    // Until the start-up steps have bound the sound manager.
    SceneGameContext* context = nullptr;
    // The view and its context can still be null in early frames, so both are looked up again
    // after each one. Ten frames bound the wait, and the assertion after the loop reports a
    // mapping that did not come.
    for (int i = 0; i < 10 && !(context && context->injector()->hasMapping<SoundManager>()); ++i) {
        game->application().runFrame(game->config().fixedStep);
        const auto& view = game->root().rootView();
        context = view && view->context() ? static_cast<SceneGameContext*>(view->context().get()) : nullptr;
    }
    ASSERT_TRUE(context && context->injector()->hasMapping<SoundManager>());
    EXPECT_EQ(deviceAsked, 0);

    // The engine and the resources decode and play through the game's mixer, at the player's
    // volumes until the server's settings arrive.
    auto& in = *context->injector();
    ASSERT_TRUE(in.get<ResourceServices>());
    EXPECT_EQ(in.get<ResourceServices>()->mixer, mixer);
    auto sounds = in.get<SoundManager>();
    ASSERT_TRUE(sounds);
    EXPECT_DOUBLE_EQ(sounds->soundVolume(), 0.6);
    EXPECT_DOUBLE_EQ(sounds->musicVolume(), 0.6);
    // Checked in both directions: 0.3 set on the device side is read from the sound manager, then
    // 0.8 set there is read from the mixer.
    game->audio().masterVolume().setVolume(0.3);
    EXPECT_DOUBLE_EQ(sounds->masterVolume(), 0.3) << "the device's master volume is the engine's";
    sounds->setMasterVolume(0.8);
    EXPECT_DOUBLE_EQ(mixer->masterVolume(), 0.8);

    // The mixer runs with the game's frames.
    const uint64_t played = mixer->backend().framesPlayed();
    game->application().runFrame(1.0 / 60);
    // 735 frames for 1/60 s is 735 * 60 = 44100 per second.
    EXPECT_EQ(mixer->backend().framesPlayed(), played + 735);
}

}  // namespace
}  // namespace lumi
