#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/IAudioBackend.h"

namespace lumi {

// The sound device through SDL's audio output. The mixer fills a ring of LATENCY_FRAMES on the
// main thread each frame; SDL's audio thread only copies out of the ring (silence when it runs
// dry) and counts what it played. The ring's two indices are the only shared state.
class SdlAudioBackend : public IAudioBackend {
public:
    static constexpr std::size_t LATENCY_FRAMES = 4096;  // about 93 ms

    // Opens the default output (SDL's "dummy" driver where there is no sound card, when the
    // environment says so); none, with `error` set, when there is no output.
    static std::unique_ptr<SdlAudioBackend> open(std::string* error = nullptr);
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    std::size_t framesWanted(double seconds) override;
    void write(const float* interleaved, std::size_t frames) override;
    uint64_t framesPlayed() const override { return played_.load(std::memory_order_acquire); }
    // Device callbacks that found the ring short of what they needed.
    uint64_t underruns() const { return underruns_.load(std::memory_order_relaxed); }

private:
    SdlAudioBackend() = default;
    static void callback(void* user, uint8_t* stream, int length);

    uint32_t device_ = 0;
    bool ownsSubsystem_ = false;
    std::vector<float> ring_;  // RING_FRAMES frames
    std::atomic<uint64_t> written_{0};
    std::atomic<uint64_t> played_{0};
    std::atomic<uint64_t> underruns_{0};
};

}  // namespace lumi
