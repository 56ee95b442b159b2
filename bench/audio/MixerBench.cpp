// Mixing 32 channels for 10 s of output, reported as CPU time per second of output
// ("per_output_second"), beside SDL's own SDL_MixAudioFormat over the same sources.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/audio/AudioFormat.h"
#include "platform/audio/Mixer.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/audio/Sound.h"
#include "platform/audio/SoundChannel.h"

using namespace lumi;

namespace {

// The SDL benchmark uses the same three constants, so both mix the same number of channels for the
// same length of output.
constexpr int CHANNELS = 32;
constexpr double SECONDS = 10;
// 735 frames last 1/60 s only at 44,100 frames per second (44,100 / 60), so this value has to
// follow AudioFormat::SAMPLE_RATE.
constexpr std::size_t FRAMES_PER_UPDATE = 735;  // a 60 Hz frame

// Interleaved stereo with the same sample left and right: frame i fills elements 2i and 2i + 1, so
// the vector holds twice as many floats as frames. The peak is 0.1.
std::vector<float> tone(double hz, double seconds) {
    const auto frames = static_cast<std::size_t>(seconds * AudioFormat::SAMPLE_RATE);
    std::vector<float> pcm(frames * 2);
    for (std::size_t i = 0; i < frames; ++i) {
        const auto v = static_cast<float>(0.1 * std::sin(2 * M_PI * hz * static_cast<double>(i) / AudioFormat::SAMPLE_RATE));
        pcm[2 * i] = pcm[2 * i + 1] = v;
    }
    return pcm;
}

// kIsRate divides the seconds of output by the time spent, and kInvert turns the quotient over.
// Four iterations in 0.2 s give 40 / 0.2 = 200, reported as 0.005 s per second of output.
void perOutputSecond(benchmark::State& state) {
    state.counters["per_output_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * SECONDS, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_Mixer32Channels(benchmark::State& state) {
    auto mixer = std::make_shared<Mixer>(std::make_unique<NullAudioBackend>());
    std::vector<std::shared_ptr<SoundChannel>> channels;
    // Each channel has its own pitch, from 220 to 530 Hz in steps of 10. The last value passed to
    // play runs through -1, 0 and 1 as c goes 0, 1, 2.
    for (int c = 0; c < CHANNELS; ++c) {
        auto sound = Sound::fromPcm(mixer, tone(220 + 10 * c, 1.0));
        channels.push_back(sound->play(0, 2147483647, {0.5, (c % 3) - 1.0}));
    }
    // At 44,100 frames per second this is 10 * 44,100 / 735 = 600 updates per iteration.
    const auto updates = static_cast<int>(SECONDS * AudioFormat::SAMPLE_RATE / FRAMES_PER_UPDATE);
    for (auto _ : state) {
        for (int u = 0; u < updates; ++u) mixer->update(static_cast<double>(FRAMES_PER_UPDATE) / AudioFormat::SAMPLE_RATE);
    }
    perOutputSecond(state);
}
BENCHMARK(BM_Mixer32Channels)->Unit(benchmark::kMillisecond);

void BM_SdlMixAudioFormat32Channels(benchmark::State& state) {
    std::vector<std::vector<float>> sources;
    for (int c = 0; c < CHANNELS; ++c) sources.push_back(tone(220 + 10 * c, 1.0));
    const std::size_t sourceFrames = sources[0].size() / 2;
    std::vector<float> out(FRAMES_PER_UPDATE * 2);
    const auto updates = static_cast<int>(SECONDS * AudioFormat::SAMPLE_RATE / FRAMES_PER_UPDATE);
    for (auto _ : state) {
        std::size_t position = 0;
        for (int u = 0; u < updates; ++u) {
            // SDL_MixAudioFormat adds to what the destination holds, so without clearing it the
            // sum would carry over from one update to the next.
            std::fill(out.begin(), out.end(), 0.0f);
            // The modulus leaves room for a full block: with 44,100 source frames the highest
            // start is 43,364, and 43,364 + 735 = 44,099 is still inside the source.
            const std::size_t at = position % (sourceFrames - FRAMES_PER_UPDATE);
            for (const auto& source : sources) {
                // Offsets into the source count floats, two per frame, while the length is in
                // bytes: 735 * 2 * 4 = 5,880. Half of SDL_MIX_MAXVOLUME corresponds to the 0.5
                // given to the mixer's channels.
                SDL_MixAudioFormat(reinterpret_cast<Uint8*>(out.data()), reinterpret_cast<const Uint8*>(source.data() + at * 2),
                                   AUDIO_F32SYS, static_cast<Uint32>(out.size() * sizeof(float)), SDL_MIX_MAXVOLUME / 2);
            }
            benchmark::DoNotOptimize(out.data());
            position += FRAMES_PER_UPDATE;
        }
    }
    perOutputSecond(state);
}
BENCHMARK(BM_SdlMixAudioFormat32Channels)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
