/*
 * Decodes audio into one SoundData buffer that voices can read while it still grows. MP3 takes the
 * same path whether it comes whole or in pieces, through append() and finish(), while MP4 is
 * decoded in a single loop inside fromBytes(). A decoder_ that is set means more data may come;
 * finish() and fail() both drop it and mark the buffer finished. play() joins the buffer, a mixer
 * voice and a new channel.
 */
#include "platform/audio/Sound.h"

#include <cstring>

#include "platform/audio/AudioFormat.h"
#include "platform/audio/Mixer.h"
#include "platform/audio/Mp3Decoder.h"
#include "platform/audio/Mp4AudioDecoder.h"
#include "platform/audio/SoundChannel.h"
#include "platform/audio/SoundData.h"

namespace lumi {
namespace {

constexpr std::size_t DECODE_STEP = 8192;

// The type of an MP4 file's first box follows its four-byte size, hence the offset. The length is
// tested first so that the comparison stays inside short input.
bool isMp4(std::span<const uint8_t> bytes) { return bytes.size() >= 12 && std::memcmp(bytes.data() + 4, "ftyp", 4) == 0; }

uint64_t maxFrames() { return AudioFormat::msToFrames(Sound::MAX_LENGTH_MS); }

}  // namespace

Sound::Sound(std::shared_ptr<Mixer> mixer) : mixer_(std::move(mixer)), data_(std::make_shared<SoundData>()) {}

Sound::~Sound() = default;

std::shared_ptr<Sound> Sound::fromPcm(std::shared_ptr<Mixer> mixer, std::vector<float> frames) {
    std::shared_ptr<Sound> sound(new Sound(std::move(mixer)));
    // An odd sample count leaves half a frame at the end: 5 samples become 4, which is 2 frames.
    if (frames.size() % 2) frames.pop_back();
    sound->data_->samples() = std::move(frames);
    sound->data_->finish();
    return sound;
}

std::shared_ptr<Sound> Sound::streaming(std::shared_ptr<Mixer> mixer) {
    std::shared_ptr<Sound> sound(new Sound(std::move(mixer)));
    sound->decoder_ = std::make_unique<Mp3Decoder>();
    return sound;
}

std::shared_ptr<Sound> Sound::fromBytes(std::shared_ptr<Mixer> mixer, std::span<const uint8_t> bytes, std::string* error) {
    const auto refuse = [&](const std::string& why) {
        if (error) *error = why;
        return nullptr;
    };
    if (bytes.empty()) return refuse("no audio data");
    if (isMp4(bytes)) {
        std::string why;
        auto decoder = Mp4AudioDecoder::open(std::make_shared<const std::vector<uint8_t>>(bytes.begin(), bytes.end()), &why);
        if (!decoder) return refuse(why);
        std::shared_ptr<Sound> sound(new Sound(std::move(mixer)));
        sound->bytes_ = bytes.size();
        std::vector<float>& samples = sound->data_->samples();
        while (!decoder->atEnd()) {
            if (!decoder->decode(DECODE_STEP, samples)) return refuse(decoder->error());
            // Checked after each step, so an overlong track is given up soon after it passes the
            // limit, not at its end.
            if (samples.size() / 2 > maxFrames()) return refuse("the sound is longer than the longest allowed");
        }
        if (samples.empty()) return refuse("the AAC track holds no audio");
        sound->data_->finish();
        return sound;
    }
    std::shared_ptr<Sound> sound = streaming(std::move(mixer));
    if (!sound->append(bytes) || !sound->finish()) return refuse(sound->error());
    return sound;
}

bool Sound::fail(std::string message) {
    // The first message is kept if another failure follows. Frames decoded so far stay in the
    // buffer, and finishing it tells readers that no more will come.
    if (error_.empty()) error_ = std::move(message);
    decoder_.reset();
    data_->finish();
    return false;
}

bool Sound::append(std::span<const uint8_t> bytes) {
    // Appending to a sound that ended well records an error, and play() then refuses it. After a
    // failure the first message stands.
    if (!decoder_) return error_.empty() ? fail("the sound takes no more data") : false;
    bytes_ += bytes.size();
    // Pieces no larger than a few decoder feeds, so one call never decodes without bound.
    while (!bytes.empty()) {
        const std::size_t piece = std::min(bytes.size(), Mp3Decoder::MAX_FEED);
        if (!decoder_->feed(bytes.first(piece), data_->samples())) return fail(decoder_->error());
        if (data_->frames() > maxFrames()) return fail("the sound is longer than the longest allowed");
        bytes = bytes.subspan(piece);
    }
    return true;
}

bool Sound::finish() {
    // A repeated call gives the same answer: true after a good end, false after a failure.
    if (!decoder_) return error_.empty();
    if (!decoder_->finish(data_->samples())) return fail(decoder_->error());
    decoder_.reset();
    data_->finish();
    return true;
}

double Sound::length() const { return AudioFormat::framesToMs(data_->frames()); }

bool Sound::isComplete() const { return data_->finished(); }

bool Sound::isBuffering() const { return !data_->finished() && data_->starved(); }

std::shared_ptr<SoundChannel> Sound::play(double startTimeMs, int loops, SoundTransform transform) {
    const std::shared_ptr<Mixer> mixer = mixer_.lock();
    if (!mixer || !error_.empty()) return nullptr;
    const uint64_t start = AudioFormat::msToFrames(startTimeMs);
    // Only a finished sound refuses a start past its frames, since a growing one may still reach
    // it. A finished sound with no frames is refused even at 0.
    if (data_->finished() && start >= data_->frames()) return nullptr;
    // The end notice needs the channel, but the channel is made from the voice, so the notice
    // looks it up in a holder filled afterwards. The reference is weak because the channel owns
    // the voice and the voice owns the notice; a strong one would close a cycle.
    auto channelHolder = std::make_shared<std::weak_ptr<SoundChannel>>();
    auto voice = mixer->play(data_, start, loops, transform, [channelHolder] {
        if (auto channel = channelHolder->lock()) channel->soundComplete.dispatch();
    });
    auto channel = std::make_shared<SoundChannel>(mixer, voice);
    *channelHolder = channel;
    return channel;
}

}  // namespace lumi
