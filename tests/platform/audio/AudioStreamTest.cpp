/*
 * Plays audio files through AudioStream and checks which notices it sends and in what order.
 * StreamBed joins a loading test bed and an audio one, connects a stream to both and turns its
 * notices into text lines. A test has to call connect() first, then play(), and then run frames,
 * since loading, decoding and notices move on as frames pass.
 */
#include "platform/audio/AudioStream.h"

#include <gtest/gtest.h>

#include "../loading/LoaderTestBed.h"
#include "AudioTestBed.h"
#include "platform/audio/StreamConnection.h"

using namespace lumi;
using lumi::testing::AudioTestBed;
using lumi::testing::audioFixture;
using lumi::testing::LoaderTestBed;
using Lines = std::vector<std::string>;

namespace {

// The listeners capture this, so a bed must stay where it was built and not be copied or moved.
struct StreamBed {
    StreamBed() {
        loading.storage->write("Music/tone.m4a", audioFixture("tone.m4a"));
        loading.storage->write("Music/long.m4a", audioFixture("tone-3s.m4a"));
        connection = std::make_shared<StreamConnection>(audio.mixer, loading.context);
        stream = std::make_shared<AudioStream>(connection);
        // The comparison yields a bool, so a known duration is logged as "metadata 1" whatever its
        // length.
        stream->metadata.add([this](const StreamMetadata& m) { lines.push_back("metadata " + std::to_string(m.durationMs > 0)); });
        stream->playbackStopped.add([this] { lines.push_back("stopped"); });
        stream->playbackComplete.add([this] { lines.push_back("complete"); });
        stream->notFound.add([this](const std::string&) { lines.push_back("not found"); });
    }
    // Loading goes first, so that data which arrives in a frame is there when the audio of that
    // frame runs. The audio side then moves by the same frame length.
    void frame(int count = 1) {
        for (int i = 0; i < count; ++i) {
            loading.frame();
            audio.run(LoaderTestBed::FRAME_MS);
        }
    }
    void connect() {
        connection->connect(nullptr);
        // Connecting takes effect in the following frame. A caller that expects it straight after
        // connect() would be too early.
        EXPECT_FALSE(connection->isConnected());
        frame();
        EXPECT_TRUE(connection->isConnected());
    }

    // The two beds are declared first because the connection is built from their mixer and
    // context. They are also destroyed last.
    LoaderTestBed loading;
    AudioTestBed audio;
    std::shared_ptr<StreamConnection> connection;
    std::shared_ptr<AudioStream> stream;
    Lines lines;
};

}  // namespace

TEST(AudioStreamTest, the_end_of_the_media_gives_stopped_then_complete) {
    StreamBed bed;
    int connected = 0;
    bed.connection->connected.add([&] { ++connected; });
    bed.connect();
    EXPECT_EQ(connected, 1);
    bed.stream->play("storage:/Music/tone.m4a");
    bed.frame(2);
    EXPECT_EQ(bed.lines, (Lines{"metadata 1"}));
    EXPECT_TRUE(bed.stream->isPlaying());
    bed.frame(6);
    EXPECT_EQ(bed.lines, (Lines{"metadata 1", "stopped", "complete"}));
    // Further frames after the end must not repeat the notices.
    bed.frame(5);
    EXPECT_EQ(bed.lines.size(), 3u);
}

TEST(AudioStreamTest, seeking_to_the_start_inside_stopped_plays_on_without_complete_for_that_end) {
    StreamBed bed;
    bed.connect();
    int ends = 0;
    // The owner's loop: plays twice, so it seeks back at the first end only.
    bed.stream->playbackStopped.add([&] {
        if (++ends == 1) bed.stream->seek(0);
    });
    bed.stream->play("storage:/Music/tone.m4a");
    bed.frame(20);
    EXPECT_EQ(bed.lines, (Lines{"metadata 1", "stopped", "stopped", "complete"}));
}

TEST(AudioStreamTest, close_ends_every_notice_and_a_failing_url_is_not_found) {
    StreamBed bed;
    bed.connect();
    bed.stream->play("storage:/Music/tone.m4a");
    bed.frame(2);
    bed.stream->close();
    bed.frame(10);
    EXPECT_EQ(bed.lines, (Lines{"metadata 1"}));
    EXPECT_FALSE(bed.stream->isPlaying());

    // A missing file, an https address that fails to load and a path that climbs above the storage
    // root all end in the same single notice, and the stream can be used again after each.
    for (const char* url : {"storage:/Music/missing.m4a", "https://pics.example/a.m4a", "storage:/../a.m4a"}) {
        bed.lines.clear();
        bed.stream->play(url);
        bed.frame(3);
        EXPECT_EQ(bed.lines, (Lines{"not found"})) << url;
    }
    bed.loading.storage->write("Music/video.mp4", audioFixture("video-only.mp4"));
    bed.lines.clear();
    // This file exists in storage, yet one without playable audio is reported in the same way as a
    // missing one.
    bed.stream->play("storage:/Music/video.mp4");
    bed.frame(3);
    EXPECT_EQ(bed.lines, (Lines{"not found"}));

    // A stream that never answers is the caller's to time out; close() ends it quietly.
    bed.lines.clear();
    bed.stream->play("http://assets.example/never.m4a");
    bed.frame(10);
    EXPECT_TRUE(bed.lines.empty());
    bed.stream->close();
    // Closing must also end the pending transfer, not just silence the stream.
    EXPECT_EQ(bed.loading.fake->activeTransfers(), 0u);
}

TEST(AudioStreamTest, streams_decode_ahead_in_a_bounded_buffer_and_follow_the_master_volume) {
    StreamBed bed;
    bed.connect();
    bed.stream->setSoundTransform({0.5, 0});
    bed.stream->play("storage:/Music/long.m4a");
    double most = 0;
    double loudest = 0;
    for (int frame = 0; frame < 12; ++frame) {
        bed.frame();
        most = std::max(most, bed.stream->bufferedMs());
        for (float s : bed.audio.backend->lastOutput()) loudest = std::max(loudest, static_cast<double>(std::abs(s)));
    }
    EXPECT_GT(most, 500);
    // The buffer may pass one second by two blocks of 4096 samples, about 186 ms at 44100 per
    // second, so the limit is near 1186 ms. The lower bound above shows that decoding does run
    // ahead of playback.
    EXPECT_LT(most, 1000 + 2 * 4096 * 1000.0 / 44100);
    EXPECT_GT(loudest, 0.05);
    // The stream volume of 0.5 caps a full-scale sample at 0.5, and the check before it makes sure
    // that there was sound to measure.
    EXPECT_LE(loudest, 0.5);
    bed.audio.mixer->setMasterVolume(0);
    bed.frame();
    // ASSERT stops at the first sample that is not zero instead of reporting a whole block of
    // failures.
    for (float s : bed.audio.backend->lastOutput()) ASSERT_EQ(s, 0.0f);
    bed.audio.mixer->setMasterVolume(1);
    bed.frame();
    EXPECT_GT(bed.stream->time(), 1000);
}
