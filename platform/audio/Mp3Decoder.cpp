/*
 * Pushes MP3 bytes into libmpg123, pulls float frames out until it asks for more, and passes them
 * through the resampler into the caller's vector. Both feed and finish work through drain, and
 * finish comes last because it empties the resampler. The first error sticks: later calls return
 * false without touching the handle, which may be null.
 */
#include "platform/audio/Mp3Decoder.h"

#include <mpg123.h>

#include <algorithm>
#include <mutex>

#include "platform/audio/AudioFormat.h"

namespace lumi {
namespace {

// The library is set up before the first handle is made, and call_once keeps decoders created on
// different threads from racing on it.
void initialiseOnce() {
    static std::once_flag once;
    std::call_once(once, [] { mpg123_init(); });
}

}  // namespace

Mp3Decoder::Mp3Decoder() {
    initialiseOnce();
    int result = MPG123_OK;
    handle_ = mpg123_new(nullptr, &result);
    if (!handle_) {
        fail("the MP3 decoder could not be made");
        return;
    }
    // Gapless mode cuts the padding that encoders add at the ends, where the file records it, so a
    // looped sound does not pause at the seam.
    mpg123_param(handle_, MPG123_FLAGS, MPG123_QUIET | MPG123_GAPLESS | MPG123_FORCE_FLOAT, 0);
    // Every rate the stream may have, two channels at most, float samples; PcmResampler
    // brings the rate and the channels to the layer's format.
    mpg123_format_none(handle_);
    const long* rates = nullptr;
    size_t count = 0;
    mpg123_rates(&rates, &count);
    for (size_t i = 0; i < count; ++i) mpg123_format(handle_, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_FLOAT_32);
    if (mpg123_open_feed(handle_) != MPG123_OK) fail("the MP3 decoder could not be opened");
}

Mp3Decoder::~Mp3Decoder() {
    if (handle_) {
        mpg123_close(handle_);
        mpg123_delete(handle_);
    }
}

bool Mp3Decoder::fail(std::string message) {
    if (!failed_) error_ = std::move(message);
    failed_ = true;
    return false;
}

// Runs until the library wants input, so no decodable frame is left behind when the next piece is
// fed. True means that decoding can go on, not that frames were added.
bool Mp3Decoder::drain(std::vector<float>& out) {
    for (;;) {
        off_t frameNumber = 0;
        unsigned char* audio = nullptr;
        size_t bytes = 0;
        const int result = mpg123_decode_frame(handle_, &frameNumber, &audio, &bytes);
        // Reported before the first samples and again when the format changes, so channels_ and
        // the resampler are set before audio reaches them.
        if (result == MPG123_NEW_FORMAT) {
            long rate = 0;
            int channels = 0;
            int encoding = 0;
            mpg123_getformat(handle_, &rate, &channels, &encoding);
            if (encoding != MPG123_ENC_FLOAT_32) return fail("the MP3 decoder gave an unexpected sample format");
            channels_ = channels == 1 ? 1 : 2;
            // Mono is spread to both sides before the rate conversion.
            if (!resampler_.configure(static_cast<int>(rate), 2)) return fail(resampler_.error());
            continue;
        }
        if (result == MPG123_NEED_MORE || result == MPG123_DONE) return true;
        if (result != MPG123_OK) return fail(std::string("the MP3 data cannot be decoded: ") + mpg123_strerror(handle_));
        if (bytes == 0 || channels_ == 0) continue;
        // Bytes to frames: 4608 bytes of mono floats are 1152 samples and 1152 frames, while the
        // same bytes in stereo are 576 frames.
        const std::size_t frames = bytes / sizeof(float) / static_cast<std::size_t>(channels_);
        const std::size_t before = out.size();
        if (channels_ == 1) {
            std::vector<float> stereo(frames * 2);
            const auto* mono = reinterpret_cast<const float*>(audio);
            for (std::size_t i = 0; i < frames; ++i) stereo[2 * i] = stereo[2 * i + 1] = mono[i];
            resampler_.convert(stereo.data(), frames, out);
        } else {
            resampler_.convert(reinterpret_cast<const float*>(audio), frames, out);
        }
        // Counts what the resampler gave out, not what went in, so the total is in frames of the
        // layer's rate.
        frames_ += (out.size() - before) / AudioFormat::CHANNELS;
    }
}

bool Mp3Decoder::feed(std::span<const uint8_t> bytes, std::vector<float>& out) {
    if (failed_) return false;
    while (!bytes.empty()) {
        // 40000 bytes go in as 16384, 16384 and 7232, with a drain after each.
        const std::size_t piece = std::min(bytes.size(), MAX_FEED);
        if (mpg123_feed(handle_, bytes.data(), piece) != MPG123_OK) return fail("the MP3 decoder refused its input");
        bytes = bytes.subspan(piece);
        if (!drain(out)) return false;
    }
    return true;
}

bool Mp3Decoder::finish(std::vector<float>& out) {
    if (failed_) return false;
    if (!drain(out)) return false;
    const std::size_t before = out.size();
    resampler_.flush(out);
    frames_ += (out.size() - before) / AudioFormat::CHANNELS;
    // Data without MP3 frames may only make the library ask for more input, which drain takes as
    // success, so the lack of audio shows up here.
    if (frames_ == 0) return fail("the data hold no MP3 audio");
    return true;
}

}  // namespace lumi
