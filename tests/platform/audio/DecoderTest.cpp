/*
 * Decodes short MP3 and M4A fixtures and checks how much sound comes out and how bad input fails.
 * The first two tests go through Sound::fromBytes and a mixer on the null backend, while the last
 * two drive Mp3Decoder and Mp4AudioDecoder directly, piece by piece. Lengths are compared within a
 * tolerance because codecs work in whole frames.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "AudioTestBed.h"
#include "platform/audio/Mp3Decoder.h"
#include "platform/audio/Mp4AudioDecoder.h"
#include "platform/audio/SoundChannel.h"

using namespace lumi;
using lumi::testing::AudioTestBed;
using lumi::testing::audioFixture;

namespace {

// The longest codec frame of the two: an MP3 frame is 1152 samples, an AAC frame 1024.
constexpr double ONE_CODEC_FRAME_MS = 1152 * 1000.0 / 44100;

// Root mean square over both channels together, summed in double to keep precision; an empty block
// gives 0 instead of a division by zero.
double rms(const std::vector<float>& samples) {
    double sum = 0;
    for (float s : samples) sum += static_cast<double>(s) * s;
    return samples.empty() ? 0 : std::sqrt(sum / static_cast<double>(samples.size()));
}

}  // namespace

TEST(DecoderTest, the_fixtures_decode_to_their_length_within_one_codec_frame) {
    AudioTestBed bed;
    for (const char* name : {"tone.mp3", "tone.m4a"}) {
        const std::vector<uint8_t> bytes = audioFixture(name);
        std::string error;
        auto sound = Sound::fromBytes(bed.mixer, bytes, &error);
        ASSERT_TRUE(sound) << name << ": " << error;
        // The tolerance is 1152 * 1000 / 44100, about 26.1 ms, so a decoded length from roughly
        // 474 to 526 ms passes.
        EXPECT_NEAR(sound->length(), 500, ONE_CODEC_FRAME_MS) << name;
        EXPECT_EQ(sound->bytesTotal(), bytes.size()) << name;
        EXPECT_TRUE(sound->isComplete());
        // A tone, not silence: about 0.5 / sqrt(2) of a full-scale sine from ffmpeg's source.
        auto channel = sound->play();
        // Two mixer updates of 100 ms, so the block measured next covers 100 to 200 ms, well
        // inside the 500 ms tone.
        bed.run(200);
        EXPECT_GT(rms(bed.backend->lastOutput()), 0.05) << name;
    }
}

TEST(DecoderTest, bytes_that_are_not_audio_give_a_decode_error_and_no_sound) {
    AudioTestBed bed;
    const std::vector<uint8_t> mp3 = audioFixture("tone.mp3");
    const std::vector<uint8_t> m4a = audioFixture("tone.m4a");
    std::vector<uint8_t> fakeMp4(64, 0x41);
    // The literal is split because a hex escape takes in every hex digit that follows, and the f
    // of ftyp would join \x18. The first four bytes are a big-endian box size of 24.
    const char box[] = "\0\0\0\x18" "ftypM4A ";
    std::copy(box, box + 12, fakeMp4.begin());
    std::vector<uint8_t> absurdBox = m4a;
    for (int i = 0; i < 4; ++i) absurdBox[static_cast<std::size_t>(i)] = 0xFF;  // the first box claims 4 GB
    struct Row {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    const std::vector<Row> rows{
        {"empty", {}},
        {"text", std::vector<uint8_t>(300, 'x')},
        {"an MP4 header and nothing else", fakeMp4},
        {"an MP4 whose first box claims 4 GB", absurdBox},
        {"the first half of an M4A, its index cut off", std::vector<uint8_t>(m4a.begin(), m4a.begin() + m4a.size() / 2)},
        {"an MP4 without an audio track", audioFixture("video-only.mp4")},
    };
    for (const Row& row : rows) {
        // Declared anew for each row, so a message left by an earlier row cannot satisfy the check
        // below.
        std::string error;
        EXPECT_EQ(Sound::fromBytes(bed.mixer, row.bytes, &error), nullptr) << row.name;
        EXPECT_FALSE(error.empty()) << row.name;
    }
    std::string error;
    EXPECT_EQ(Sound::fromBytes(bed.mixer, audioFixture("video-only.mp4"), &error), nullptr);
    EXPECT_EQ(error, "the MP4 file has no AAC audio track");

    // A truncated MP3 is the part that arrived.
    auto half = Sound::fromBytes(bed.mixer, std::span<const uint8_t>(mp3).first(mp3.size() / 2), &error);
    // Unlike the halved M4A above, half an MP3 still makes a sound. Half of 500 ms is about 250,
    // and the limits of 100 and 400 leave room on both sides.
    ASSERT_TRUE(half) << error;
    EXPECT_GT(half->length(), 100);
    EXPECT_LT(half->length(), 400);
}

TEST(DecoderTest, mp3_fed_in_pieces_decodes_as_it_arrives) {
    const std::vector<uint8_t> mp3 = audioFixture("tone.mp3");
    Mp3Decoder decoder;
    std::vector<float> out;
    std::vector<uint64_t> progress;
    for (std::size_t at = 0; at < mp3.size(); at += 256) {
        // Pieces of 256 bytes ignore frame borders, so the decoder has to carry a partial frame
        // from one feed to the next. The last piece is whatever remains.
        ASSERT_TRUE(decoder.feed(std::span<const uint8_t>(mp3).subspan(at, std::min<std::size_t>(256, mp3.size() - at)), out));
        progress.push_back(decoder.framesDecoded());
    }
    ASSERT_TRUE(decoder.finish(out));
    // Halfway through the input some frames must be out and others still to come, which rules out
    // a decoder that saves all its work for finish.
    EXPECT_GT(progress[progress.size() / 2], 0u);
    EXPECT_LT(progress[progress.size() / 2], decoder.framesDecoded());
    // Output is interleaved stereo, two floats for one counted frame.
    EXPECT_EQ(out.size(), decoder.framesDecoded() * 2);
}

TEST(DecoderTest, an_m4a_decodes_a_piece_at_a_time_and_rewinds) {
    auto bytes = std::make_shared<const std::vector<uint8_t>>(audioFixture("tone-3s.m4a"));
    std::string error;
    auto decoder = Mp4AudioDecoder::open(bytes, &error);
    ASSERT_TRUE(decoder) << error;
    EXPECT_NEAR(static_cast<double>(decoder->declaredDurationMs()), 3000, 50);
    std::vector<float> out;
    ASSERT_TRUE(decoder->decode(4096, out));
    // The requested count is a minimum: a call may overshoot, here by less than another 4096
    // frames.
    EXPECT_GE(out.size() / 2, 4096u);
    EXPECT_LT(out.size() / 2, 4096u + 4096u);
    EXPECT_FALSE(decoder->atEnd());
    while (!decoder->atEnd()) ASSERT_TRUE(decoder->decode(4096, out));
    // Decoding appends to the same vector, so its final size stands for the whole 3 s, about
    // 132300 frames.
    EXPECT_NEAR(static_cast<double>(out.size() / 2) * 1000 / 44100, 3000, ONE_CODEC_FRAME_MS);
    // Rewinding is tried after the end was reached; a fresh vector keeps the second pass apart
    // from the first.
    ASSERT_TRUE(decoder->rewind());
    std::vector<float> again;
    ASSERT_TRUE(decoder->decode(4096, again));
    EXPECT_GE(again.size() / 2, 4096u);
}
