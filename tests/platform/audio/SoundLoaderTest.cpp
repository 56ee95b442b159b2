/*
 * Runs SoundLoader against a scripted HTTP fake and a null audio backend, both stepped by hand.
 * Bytes reach the loader over several frames, a sound becomes playable before the download ends,
 * and the test follows the logged events and the channel through to the end. Other cases close a
 * download midway, feed bytes that do not decode, and load from local storage.
 */
#include "platform/audio/SoundLoader.h"

#include <gtest/gtest.h>

#include "../loading/LoaderTestBed.h"
#include "AudioTestBed.h"
#include "platform/audio/SoundChannel.h"

using namespace lumi;
using lumi::testing::AudioTestBed;
using lumi::testing::audioFixture;
using lumi::testing::LoaderEventLog;
using lumi::testing::LoaderTestBed;
using Lines = std::vector<std::string>;

namespace {

// Keeps network and audio on the same simulated time. Loading goes first in a frame, so pieces
// that arrive in it can be mixed in that same frame.
struct Beds {
    LoaderTestBed loading;
    AudioTestBed audio;
    void frame(int count = 1) {
        for (int i = 0; i < count; ++i) {
            loading.frame();
            audio.run(LoaderTestBed::FRAME_MS);
        }
    }
};

}  // namespace

TEST(SoundLoaderTest, fed_in_ten_pieces_it_is_ready_to_play_before_complete_and_a_channel_started_then_plays_it_all) {
    Beds beds;
    const std::vector<uint8_t> mp3 = audioFixture("tone.mp3");
    FakeHttpAnswer answer{200, {{"Content-Length", std::to_string(mp3.size())}}, std::string(mp3.begin(), mp3.end())};
    answer.chunks = 10;
    beds.loading.fake->script(answer);
    auto loader = std::make_shared<SoundLoader>(beds.loading.context, beds.audio.mixer, "http://assets.example/s.mp3?v=3");
    LoaderEventLog log;
    log.watch(*loader);
    std::shared_ptr<SoundChannel> channel;
    int ready = 0;
    int ended = 0;
    double startedAtMs = -1;
    double elapsedMs = 0;
    // Playing starts inside the handler, while the sound is still incomplete. The ASSERT here
    // leaves just the lambda, not the test.
    loader->readyToPlay.add([&] {
        ++ready;
        log.lines.push_back("readyToPlay");
        EXPECT_FALSE(loader->sound()->isComplete());
        channel = loader->sound()->play();
        ASSERT_TRUE(channel);
        startedAtMs = elapsedMs;
        channel->soundComplete.add([&] { ++ended; });
    });
    loader->load();
    double endedAtMs = -1;
    bool sawBuffering = false;
    for (int frame = 0; frame < 20; ++frame) {
        beds.frame();
        elapsedMs += LoaderTestBed::FRAME_MS;
        // The negative start value marks "not ended yet", so the first frame that sees the end is
        // the one kept.
        if (ended && endedAtMs < 0) endedAtMs = elapsedMs;
        // The loader may have no sound in the early frames, hence the null check.
        if (loader->sound() && loader->sound()->isBuffering()) sawBuffering = true;
    }
    // The pieces arrive slower than they play, so the channel waited for some of them.
    EXPECT_TRUE(sawBuffering);
    EXPECT_FALSE(loader->sound()->isBuffering());
    EXPECT_EQ(beds.loading.fake->sent().at(0).url, "http://assets.example/s.mp3?v=3");
    EXPECT_EQ(ready, 1);
    const auto readyAt = std::find(log.lines.begin(), log.lines.end(), "readyToPlay");
    const auto completeAt = std::find(log.lines.begin(), log.lines.end(), "complete");
    // Asserted before the comparison: with complete found, a missing readyToPlay would sit at
    // end() and fail the order check too.
    ASSERT_NE(completeAt, log.lines.end());
    EXPECT_LT(readyAt, completeAt);
    EXPECT_EQ(std::count(log.lines.begin(), log.lines.end(), "complete"), 1);
    EXPECT_EQ(ended, 1);
    // The channel ran for the whole sound, waiting in silence for pieces still on the way.
    const double length = loader->sound()->length();
    // One MP3 frame is about 26.1 ms, rounded up to 27.
    EXPECT_NEAR(length, 500, 27);
    // The start is stamped with the time before its frame and the end with the time after, so a
    // one-frame allowance covers the coarse clock.
    EXPECT_GE(endedAtMs - startedAtMs, length - LoaderTestBed::FRAME_MS);
    EXPECT_EQ(loader->sound()->bytesTotal(), mp3.size());
    EXPECT_EQ(*loader->content().as<std::shared_ptr<Sound>>(), loader->sound());
}

TEST(SoundLoaderTest, close_stops_the_download_and_the_sound_keeps_what_arrived) {
    Beds beds;
    const std::vector<uint8_t> mp3 = audioFixture("tone.mp3");
    FakeHttpAnswer answer{200, {}, std::string(mp3.begin(), mp3.end())};
    answer.chunks = 10;
    beds.loading.fake->script(answer);
    auto loader = std::make_shared<SoundLoader>(beds.loading.context, beds.audio.mixer, "http://assets.example/s.mp3");
    std::shared_ptr<Sound> sound;
    // The test keeps its own reference to the sound, to inspect it after the loader is closed.
    loader->readyToPlay.add([&] { sound = loader->sound(); });
    LoaderEventLog log;
    log.watch(*loader);
    loader->load();
    beds.frame(8);
    ASSERT_TRUE(sound);
    loader->close();
    // The transfer must be gone as soon as close returns, before another frame runs.
    EXPECT_EQ(beds.loading.fake->activeTransfers(), 0u);
    beds.frame(5);
    EXPECT_EQ(std::count(log.lines.begin(), log.lines.end(), "complete"), 0);
    // Closing also finishes the sound, so a channel on it would not wait for more data, though the
    // loader never reports complete.
    EXPECT_TRUE(sound->isComplete());
    EXPECT_LT(sound->length(), 500);
}

TEST(SoundLoaderTest, bytes_that_are_not_mp3_fail_the_load) {
    Beds beds;
    // The HTTP answer itself succeeds with status 200; it is the decoding of 5000 letters that
    // must fail.
    beds.loading.fake->script({200, {}, std::string(5000, 'x')});
    beds.loading.storage->write("Sounds/short.mp3", audioFixture("tone.mp3"));
    auto bad = std::make_shared<SoundLoader>(beds.loading.context, beds.audio.mixer, "http://assets.example/bad.mp3");
    auto local = std::make_shared<SoundLoader>(beds.loading.context, beds.audio.mixer, "storage:/Sounds/short.mp3");
    LoaderEventLog badLog, localLog;
    badLog.watch(*bad);
    localLog.watch(*local);
    int ready = 0;
    local->readyToPlay.add([&] { ++ready; });
    bad->load();
    local->load();
    beds.frame(3);
    // Being the last line logged, the error is not followed by a complete. The good file loading
    // beside it is unaffected.
    EXPECT_EQ(badLog.lines.back(), "ioError " + std::to_string(LoaderError::DECODE_FAILED));
    EXPECT_EQ(localLog.lines.back(), "complete");
    EXPECT_EQ(ready, 1);
}
