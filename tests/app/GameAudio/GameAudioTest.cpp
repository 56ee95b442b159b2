/*
 * Checks which output the game's sound goes to for each kind of launch, how the mixer takes the
 * device's volume, and where mixing sits in a frame. Where frames are counted, the settings carry
 * an openDevice callback that returns a counting fake, and an Application's runFrame drives the
 * mixing after attach. The SDL test leaves that callback out and steers the real output through an
 * environment variable, which it puts back at the end.
 */
#include "app/GameAudio.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/app/Application.h"
#include "platform/audio/Mixer.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/audio/SdlAudioBackend.h"

namespace lumi {
namespace {

// A sound device that counts what it was given.
class FakeDevice : public IAudioBackend {
public:
    // The count lives in the test, since the audio takes ownership of the device; it must outlive
    // the device.
    explicit FakeDevice(std::size_t* written) : written_(written) {}
    // The same 512 whatever time has passed, so a frame on this device is told apart from one
    // whose size follows the clock.
    std::size_t framesWanted(double) override { return 512; }
    void write(const float*, std::size_t frames) override { *written_ += frames; }
    uint64_t framesPlayed() const override { return *written_; }

private:
    std::size_t* written_;
};

// One launch and what must come of it: the window, mute and device fields go in, and onDevice,
// opened and console are expected.
struct Launch {
    const char* name;
    bool windowed;
    bool mute;
    bool deviceOpens;
    const char* deviceError;  // what a device that does not open says
    bool onDevice;
    int opened;           // times the device was asked for
    const char* console;  // the one line, or none
};

TEST(GameAudioTest, the_launch_and_the_device_choose_where_sound_goes) {
    // The offscreen and muted rows have a device that would open, so their count of 0 shows that
    // it is not even asked for. The last two rows differ only in the reason, which drops out of
    // the line with its colon when empty.
    const Launch rows[] = {
        {"in a window", true, false, true, "", true, 1, nullptr},
        {"offscreen", false, false, true, "", false, 0, nullptr},
        {"muted in a window", true, true, true, "", false, 0, nullptr},
        {"muted offscreen", false, true, true, "", false, 0, nullptr},
        {"no device", true, false, false, "no audio output: no available audio device", false, 1,
         "lumivane: no audio output: no available audio device; playing without sound"},
        {"a device without a reason", true, false, false, "", false, 1, "lumivane: no audio output; playing without sound"},
    };
    for (const Launch& row : rows) {
        SCOPED_TRACE(row.name);
        // The counters stand before the audio because its callbacks and the fake device refer to
        // them, and locals are destroyed in reverse order.
        int opened = 0;
        std::size_t written = 0;
        std::vector<std::string> console;
        GameAudio::Settings settings;
        settings.windowed = row.windowed;
        settings.mute = row.mute;
        settings.openDevice = [&](std::string* error) -> std::unique_ptr<IAudioBackend> {
            ++opened;
            if (row.deviceOpens) return std::make_unique<FakeDevice>(&written);
            *error = row.deviceError;
            return nullptr;
        };
        settings.report = [&](const std::string& line) { console.push_back(line); };
        GameAudio audio(std::move(settings));

        ASSERT_TRUE(audio.mixer());
        EXPECT_EQ(audio.onDevice(), row.onDevice);
        EXPECT_EQ(opened, row.opened);
        // Looks at the real type of the backend, so that onDevice() is not merely taken at its
        // word.
        EXPECT_EQ(dynamic_cast<FakeDevice*>(&audio.mixer()->backend()) != nullptr, row.onDevice);
        EXPECT_EQ(dynamic_cast<NullAudioBackend*>(&audio.mixer()->backend()) != nullptr, !row.onDevice);
        EXPECT_EQ(console, row.console ? std::vector<std::string>{row.console} : std::vector<std::string>{});

        // Silent or not, the game's frames mix as ever.
        Application app{ApplicationConfig{}};
        audio.attach(app);
        app.runFrame(1.0 / 60);
        // On the device one frame step writes one block of 512. Without it the count follows the
        // time: 44100 / 60 = 735.
        EXPECT_EQ(written, row.onDevice ? 512u : 0u);
        EXPECT_EQ(audio.mixer()->backend().framesPlayed(), row.onDevice ? 512u : 735u) << "a 60th of 44100 frames";
    }
}

TEST(GameAudioTest, in_a_window_the_game_opens_sdls_audio_output_and_says_once_when_it_cannot) {
    const char* before = std::getenv("SDL_AUDIODRIVER");
    // Copied because a later setenv may invalidate the text getenv returned; the pointer itself is
    // used afterwards only to tell whether the variable was set.
    const std::string saved = before ? before : "";
    struct Row {
        const char* driver;
        bool onDevice;
    };
    // "dummy": SDL's output that plays into nothing, standing in for a sound card.
    for (const Row& row : {Row{"dummy", true}, Row{"no-such-driver", false}}) {
        SCOPED_TRACE(row.driver);
        // Set before the audio is made, since SDL reads the variable when it starts its audio. The
        // 1 replaces a value already there.
        setenv("SDL_AUDIODRIVER", row.driver, 1);
        std::vector<std::string> console;
        GameAudio::Settings settings;
        settings.windowed = true;
        settings.report = [&](const std::string& line) { console.push_back(line); };
        GameAudio audio(std::move(settings));
        EXPECT_EQ(audio.onDevice(), row.onDevice);
        EXPECT_EQ(dynamic_cast<SdlAudioBackend*>(&audio.mixer()->backend()) != nullptr, row.onDevice);
        if (row.onDevice) {
            EXPECT_TRUE(console.empty());
        } else {
            ASSERT_EQ(console.size(), 1u);
            // Finding the prefix at position 0 means the line starts with it. The reason in the
            // middle is SDL's own wording, so only the text around it is pinned.
            EXPECT_EQ(console[0].rfind("lumivane: no audio output: ", 0), 0u) << console[0];
            EXPECT_NE(console[0].find("; playing without sound"), std::string::npos) << console[0];
        }
    }
    // A variable that was not set is removed again, as an empty value would not be the same as
    // none.
    if (before) {
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    } else {
        unsetenv("SDL_AUDIODRIVER");
    }
}

TEST(GameAudioTest, the_mixer_follows_the_devices_master_volume) {
    GameAudio audio(GameAudio::Settings{});
    EXPECT_DOUBLE_EQ(audio.mixer()->masterVolume(), 1);
    audio.masterVolume().setVolume(0.25);
    EXPECT_DOUBLE_EQ(audio.mixer()->masterVolume(), 0.25);
    // The game's own change (muting in the background) is the mixer's until the device moves.
    audio.mixer()->setMasterVolume(0);
    // Differs from the device's last value of 0.25, so it is a real move, and it replaces the 0
    // set on the mixer.
    audio.masterVolume().setVolume(0.5);
    EXPECT_DOUBLE_EQ(audio.mixer()->masterVolume(), 0.5);
}

TEST(GameAudioTest, mixing_runs_after_the_frames_tweens_and_stops_with_the_display_lists_frame) {
    std::size_t written = 0;
    GameAudio::Settings settings;
    settings.windowed = true;
    settings.openDevice = [&](std::string*) -> std::unique_ptr<IAudioBackend> {
        return std::make_unique<FakeDevice>(&written);
    };
    GameAudio audio(std::move(settings));
    Application app{ApplicationConfig{}};
    // An empty step that gives the frame's description a "tweens:tweens" entry to measure from; it
    // is added before the audio attaches.
    app.addFrameStep(FramePhase::Tweens, "tweens", [](double) {});
    audio.attach(app);
    const auto steps = app.describeFrame();
    const auto tweens = std::find(steps.begin(), steps.end(), "tweens:tweens");
    ASSERT_NE(tweens, steps.end());
    // The search begins at the tween step, so an audio step placed earlier would not be found, and
    // one further back would not be at tweens + 1.
    EXPECT_EQ(std::find(tweens, steps.end(), "tweens:audio"), tweens + 1);

    app.stopRendering();
    app.runFrame(1.0 / 60);
    EXPECT_EQ(written, 0u) << "no mixing while the game's clocks stand";
    app.startRendering();
    app.runFrame(1.0 / 60);
    // Exactly one block: the frame run while rendering was stopped is not made up for later.
    EXPECT_EQ(written, 512u);

    // Attached to a shell that dies first, the audio goes quietly.
    {
        // Nothing is asserted here; the test passes if the end of this block and the later end of
        // the audio go without a crash.
        Application shortLived{ApplicationConfig{}};
        audio.attach(shortLived);
    }
}

}  // namespace
}  // namespace lumi
