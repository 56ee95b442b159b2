/*
 * Plays both fixtures together through SdlAudioBackend, with the test calling the mixer about
 * every 10 ms until both channels report completion.
 */
#include "platform/audio/SdlAudioBackend.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "AudioTestBed.h"
#include "platform/audio/SoundChannel.h"

using namespace lumi;
using lumi::testing::audioFixture;

// SDL's "dummy" driver: a real device thread that plays into nothing, in real time.
TEST(SdlAudioBackendTest, the_fixtures_play_through_the_real_backend_under_the_dummy_driver) {
    // Must come before open, because SDL reads this variable when it initialises audio.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string error;
    auto backend = SdlAudioBackend::open(&error);
    ASSERT_TRUE(backend) << error;
    // The mixer takes ownership below, so this plain pointer is valid only while the mixer keeps
    // the backend.
    SdlAudioBackend* device = backend.get();
    auto mixer = std::make_shared<Mixer>(std::move(backend));
    int ended = 0;
    std::vector<std::shared_ptr<SoundChannel>> channels;
    for (const char* name : {"tone.mp3", "tone.m4a"}) {
        auto sound = Sound::fromBytes(mixer, audioFixture(name), &error);
        ASSERT_TRUE(sound) << error;
        channels.push_back(sound->play());
        channels.back()->soundComplete.add([&] { ++ended; });
    }
    // The deadline turns a stalled device into a failed check instead of an endless loop.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (ended < 2 && std::chrono::steady_clock::now() < deadline) {
        mixer->update(0.01);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(ended, 2);
    EXPECT_GE(device->framesPlayed(), 44100u / 2);
}
