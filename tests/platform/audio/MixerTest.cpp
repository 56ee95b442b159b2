/*
 * Checks playback positions, loops, completion, volume, pan and clamping without a sound device.
 * Each test starts sounds of constant samples on an AudioTestBed, runs the mixer in 100 ms frames,
 * then reads the channel state or the last block handed to the null backend. Constant input makes
 * the expected output simple arithmetic, since a sample is just its value times the gains.
 */
#include "platform/audio/Mixer.h"

#include <gtest/gtest.h>

#include <cmath>

#include "AudioTestBed.h"
#include "platform/audio/SoundChannel.h"
#include "platform/device/MasterVolume.h"

using namespace lumi;
using lumi::testing::AudioTestBed;

TEST(MixerTest, a_sound_played_from_200_ms_with_one_loop_plays_200_to_1000_twice_then_completes_once) {
    AudioTestBed bed;
    auto sound = bed.pcm(1000);
    auto channel = sound->play(200, 1);
    ASSERT_TRUE(channel);
    int completions = 0;
    channel->soundComplete.add([&] { ++completions; });
    std::vector<double> positions{channel->position()};
    for (int frame = 0; frame < 16; ++frame) {
        // Checked before each frame, so completion may come on the sixteenth and no sooner: 800 ms
        // from 200 to 1000, played twice, is 16 frames of 100 ms.
        EXPECT_EQ(completions, 0) << "before " << (frame + 1) * 100 << " ms";
        bed.run(100);
        positions.push_back(channel->position());
    }
    EXPECT_EQ(completions, 1);
    const std::vector<double> once{200, 300, 400, 500, 600, 700, 800, 900, 1000};
    std::vector<double> expected = once;
    // The second pass leaves out its first entry because the frame that ends pass one reports
    // 1000, and the next already reports 300. That gives 9 + 8 = 17 positions, matching the
    // starting one plus 16 frames.
    expected.insert(expected.end(), once.begin() + 1, once.end());
    ASSERT_EQ(positions.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(positions[i], expected[i], 0.05) << i;
    EXPECT_FALSE(channel->isPlaying());
    // Another second of frames shows that the completion is not raised again.
    bed.run(1000);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(bed.mixer->activeVoices(), 0u);
}

TEST(MixerTest, endless_loops_never_complete_and_stop_raises_no_completion) {
    AudioTestBed bed;
    auto sound = bed.pcm(300);
    // The largest signed 32-bit loop count. The 10100 ms run below cover more than 33 passes of
    // the 300 ms sound.
    auto endless = sound->play(0, 2147483647);
    auto stopped = sound->play(0, 0);
    int completions = 0;
    for (auto* c : {endless.get(), stopped.get()}) c->soundComplete.add([&] { ++completions; });
    bed.run(100);
    stopped->stop();
    EXPECT_FALSE(stopped->isPlaying());
    bed.run(10000);
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(endless->isPlaying());
    EXPECT_EQ(bed.mixer->activeVoices(), 1u);
}

TEST(MixerTest, the_mix_is_master_times_channel_volume_with_a_linear_pan) {
    struct Row {
        double master, volume, pan;
        float left, right;
    };
    const std::vector<Row> rows{
        {1, 1, 0, 0.5f, 0.5f},    {0.5, 1, 0, 0.25f, 0.25f}, {1, 0.5, 0, 0.25f, 0.25f},  {0.5, 0.5, 0, 0.125f, 0.125f},
        {0, 1, 0, 0, 0},          {1, 0, 0, 0, 0},           {1, 1, 1, 0, 0.5f},         {1, 1, -0.5, 0.5f, 0.25f},
        {0.6, 0.5, 0.5, 0.075f, 0.15f},
    };
    for (const Row& row : rows) {
        // A new bed per row, so voices from earlier rows do not add to the mix.
        AudioTestBed bed;
        bed.mixer->setMasterVolume(row.master);
        auto channel = bed.pcm(1000)->play(0, 0, {row.volume, row.pan});
        bed.run(100);
        const std::vector<float>& out = bed.backend->lastOutput();
        // 100 ms at 44100 Hz is 4410 frames of two floats, left at even indexes and right at odd
        // ones.
        ASSERT_EQ(out.size(), 4410u * 2);
        for (std::size_t i = 0; i < out.size(); i += 2) {
            ASSERT_NEAR(out[i], row.left, 1e-6) << row.master << " " << row.volume << " " << row.pan;
            ASSERT_NEAR(out[i + 1], row.right, 1e-6) << row.master << " " << row.volume << " " << row.pan;
        }
    }
}

TEST(MixerTest, a_transform_changed_while_playing_applies_from_the_next_mixed_block) {
    AudioTestBed bed;
    auto channel = bed.pcm(1000)->play();
    bed.run(100);
    channel->setSoundTransform({0.5, 0});
    EXPECT_EQ(channel->soundTransform(), (SoundTransform{0.5, 0}));
    bed.run(100);
    EXPECT_NEAR(bed.backend->lastOutput().front(), 0.25f, 1e-6);
}

TEST(MixerTest, two_channels_add_and_the_sum_is_clamped) {
    AudioTestBed bed;
    auto a = bed.pcm(500, 0.75f)->play();
    auto b = bed.pcm(500, 0.75f)->play();
    bed.run(100);
    // 0.75 + 0.75 = 1.5 is cut to 1. With the second channel at a quarter, 0.75 + 0.1875 = 0.9375
    // fits and passes unchanged.
    EXPECT_FLOAT_EQ(bed.backend->lastOutput().front(), 1.0f);
    b->setSoundTransform({0.25, 0});
    bed.run(100);
    EXPECT_NEAR(bed.backend->lastOutput().front(), 0.9375f, 1e-6);
}

TEST(MixerTest, nothing_to_play_gives_no_channel) {
    AudioTestBed bed;
    EXPECT_EQ(Sound::fromPcm(bed.mixer, {})->play(), nullptr);
    EXPECT_EQ(bed.pcm(500)->play(500), nullptr);  // starts at its end
    EXPECT_NE(bed.pcm(500)->play(499), nullptr);
    auto empty = Sound::streaming(bed.mixer);
    EXPECT_NE(empty->play(), nullptr);  // data may still come
    // Finishing a stream that received nothing returns false, and from then on play has nothing to
    // wait for and gives null.
    EXPECT_FALSE(empty->finish());
    EXPECT_EQ(empty->play(), nullptr);
}

TEST(MixerTest, the_devices_master_volume_drives_the_mixer_and_0_silences_everything) {
    AudioTestBed bed;
    MasterVolume master;
    master.setVolume(0.8);
    // Following takes over the volume already set, 0.8, as well as later changes.
    Mixer::followMasterVolume(master, bed.mixer);
    EXPECT_DOUBLE_EQ(bed.mixer->masterVolume(), 0.8);
    auto a = bed.pcm(5000, 0.5f)->play();
    auto b = bed.pcm(5000, 0.25f)->play(0, 0, {1, 0.5});
    bed.run(100);
    // The second sound is panned half right, so its left sample is 0.25 * 0.5 = 0.125; the sum
    // 0.625 times 0.8 is 0.5.
    EXPECT_NEAR(bed.backend->lastOutput()[0], 0.8 * (0.5 + 0.125), 1e-6);
    const double saved = master.volume();
    master.setVolume(0);
    bed.run(100);
    for (float sample : bed.backend->lastOutput()) ASSERT_EQ(sample, 0.0f);
    master.setVolume(saved);
    bed.run(100);
    EXPECT_NEAR(bed.backend->lastOutput()[0], 0.8 * (0.5 + 0.125), 1e-6);
    EXPECT_NEAR(a->position(), 300, 0.05);  // silenced, not paused
}
