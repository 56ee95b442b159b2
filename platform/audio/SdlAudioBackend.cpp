/*
 * Feeds SDL's audio output from a ring of stereo float frames with one writer and one reader.
 * open() fills in the ring before the device starts; then framesWanted() and write() top it up
 * while callback() drains it on SDL's thread. Both counters only grow: their difference is the
 * number of queued frames, and a counter's remainder by RING_FRAMES is its slot. Each side stores
 * only its own counter, with release after it has touched the samples, and loads the other's with
 * acquire, so neither sees a count before the samples it covers.
 */
#include "platform/audio/SdlAudioBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "platform/audio/AudioFormat.h"

namespace lumi {
namespace {

constexpr std::size_t RING_FRAMES = SdlAudioBackend::LATENCY_FRAMES * 2;

}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::open(std::string* error) {
    std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend());
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            if (error) *error = std::string("no audio output: ") + SDL_GetError();
            return nullptr;
        }
        backend->ownsSubsystem_ = true;
    }
    // Sized before the device exists, because callback() indexes the ring as soon as playback
    // starts.
    backend->ring_.assign(RING_FRAMES * AudioFormat::CHANNELS, 0.0f);
    SDL_AudioSpec want{};
    want.freq = AudioFormat::SAMPLE_RATE;
    want.format = AUDIO_F32SYS;
    want.channels = AudioFormat::CHANNELS;
    want.samples = 1024;
    want.callback = &SdlAudioBackend::callback;
    want.userdata = backend.get();
    SDL_AudioSpec have{};
    // SDL converts when the device wants another format.
    backend->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (backend->device_ == 0) {
        if (error) *error = std::string("the audio output cannot be opened: ") + SDL_GetError();
        return nullptr;  // the destructor gives the subsystem back
    }
    // SDL opens a device paused; from here on callback() may run on another thread.
    SDL_PauseAudioDevice(backend->device_, 0);
    return backend;
}

SdlAudioBackend::~SdlAudioBackend() {
    // Closing comes first: it ends the callbacks, which use this object's ring and counters.
    if (device_) SDL_CloseAudioDevice(device_);
    if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioBackend::callback(void* user, uint8_t* stream, int length) {
    auto& self = *static_cast<SdlAudioBackend*>(user);
    auto* out = reinterpret_cast<float*>(stream);
    // SDL counts in bytes: 8192 bytes of 4-byte stereo samples are 1024 frames.
    const std::size_t wanted = static_cast<std::size_t>(length) / sizeof(float) / AudioFormat::CHANNELS;
    const uint64_t played = self.played_.load(std::memory_order_relaxed);
    const uint64_t written = self.written_.load(std::memory_order_acquire);
    const std::size_t available = static_cast<std::size_t>(written - played);
    const std::size_t n = std::min(wanted, available);
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t slot = static_cast<std::size_t>((played + i) % RING_FRAMES) * AudioFormat::CHANNELS;
        out[2 * i] = self.ring_[slot];
        out[2 * i + 1] = self.ring_[slot + 1];
    }
    // A short callback counts as one underrun however much is missing. The silence is not added to
    // played_, so no queued frame is skipped.
    if (n < wanted) {
        std::memset(out + n * AudioFormat::CHANNELS, 0, (wanted - n) * AudioFormat::CHANNELS * sizeof(float));
        self.underruns_.fetch_add(1, std::memory_order_relaxed);
    }
    self.played_.store(played + n, std::memory_order_release);
}

std::size_t SdlAudioBackend::framesWanted(double) {
    const uint64_t queued = written_.load(std::memory_order_relaxed) - played_.load(std::memory_order_acquire);
    // With 3000 frames queued it asks for 1096. At 4096 or more it asks for none, which also keeps
    // the unsigned subtraction from wrapping.
    return queued >= LATENCY_FRAMES ? 0 : static_cast<std::size_t>(LATENCY_FRAMES - queued);
}

void SdlAudioBackend::write(const float* interleaved, std::size_t frames) {
    uint64_t written = written_.load(std::memory_order_relaxed);
    const uint64_t played = played_.load(std::memory_order_acquire);
    // Cut to the free space so that unplayed frames are not overwritten: with 8000 of 8192 frames
    // queued, at most 192 go in.
    frames = std::min<std::size_t>(frames, RING_FRAMES - static_cast<std::size_t>(written - played));
    for (std::size_t i = 0; i < frames; ++i) {
        const std::size_t slot = static_cast<std::size_t>((written + i) % RING_FRAMES) * AudioFormat::CHANNELS;
        ring_[slot] = interleaved[2 * i];
        ring_[slot + 1] = interleaved[2 * i + 1];
    }
    written_.store(written + frames, std::memory_order_release);
}

}  // namespace lumi
