/*
 * Converts interleaved float audio of a given rate and channel count to the layer's format with
 * libswresample, or copies it when it already matches. A null swr_ stands for that plain copy, so
 * convert may be called only after configure has returned true. The converter holds back some
 * samples between calls, and flush fetches them at the end.
 */
#include "platform/audio/PcmResampler.h"

#include <algorithm>

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

#include "platform/audio/AudioFormat.h"

namespace lumi {

PcmResampler::~PcmResampler() { swr_free(&swr_); }

bool PcmResampler::configure(int rate, int channels) {
    // Callers may configure before each block: an unchanged format keeps the converter and the
    // samples inside it. A format that failed before has no converter and is tried again.
    if (rate == rate_ && channels == channels_ && (swr_ || (rate == AudioFormat::SAMPLE_RATE && channels == AudioFormat::CHANNELS))) {
        return true;
    }
    swr_free(&swr_);
    rate_ = rate;
    channels_ = channels;
    if (rate <= 0 || rate > 384000 || channels <= 0 || channels > 8) {
        error_ = "unsupported audio format: " + std::to_string(rate) + " Hz, " + std::to_string(channels) + " channels";
        return false;
    }
    if (rate == AudioFormat::SAMPLE_RATE && channels == AudioFormat::CHANNELS) return true;
    AVChannelLayout inLayout;
    AVChannelLayout outLayout;
    av_channel_layout_default(&inLayout, channels);
    av_channel_layout_default(&outLayout, AudioFormat::CHANNELS);
    const int made = swr_alloc_set_opts2(&swr_, &outLayout, AV_SAMPLE_FMT_FLT, AudioFormat::SAMPLE_RATE, &inLayout,
                                         AV_SAMPLE_FMT_FLT, rate, 0, nullptr);
    // The converter keeps its own copies of the layouts.
    av_channel_layout_uninit(&inLayout);
    av_channel_layout_uninit(&outLayout);
    if (made < 0 || !swr_ || swr_init(swr_) < 0) {
        swr_free(&swr_);
        error_ = "the audio converter could not be set up";
        return false;
    }
    return true;
}

bool PcmResampler::convert(const float* in, std::size_t frames, std::vector<float>& out) {
    if (frames == 0) return true;
    if (!swr_) {
        out.insert(out.end(), in, in + frames * AudioFormat::CHANNELS);
        return true;
    }
    // An upper limit that includes samples held from earlier calls. The vector grows by that much
    // and is then cut to what really came: 480 frames at 48000 Hz make about 441 at 44100 Hz.
    const int wanted = swr_get_out_samples(swr_, static_cast<int>(frames));
    if (wanted < 0) return false;
    const std::size_t before = out.size();
    out.resize(before + static_cast<std::size_t>(wanted) * AudioFormat::CHANNELS);
    auto* target = reinterpret_cast<uint8_t*>(out.data() + before);
    const auto* source = reinterpret_cast<const uint8_t*>(in);
    const int got = swr_convert(swr_, &target, wanted, &source, static_cast<int>(frames));
    // A failed conversion gives a negative count, which brings the vector back to its earlier
    // length.
    out.resize(before + static_cast<std::size_t>(std::max(got, 0)) * AudioFormat::CHANNELS);
    return got >= 0;
}

void PcmResampler::flush(std::vector<float>& out) {
    if (!swr_) return;
    const int wanted = swr_get_out_samples(swr_, 0);
    if (wanted <= 0) return;
    const std::size_t before = out.size();
    out.resize(before + static_cast<std::size_t>(wanted) * AudioFormat::CHANNELS);
    auto* target = reinterpret_cast<uint8_t*>(out.data() + before);
    // Null input tells the converter that no more is coming, so it releases its tail.
    const int got = swr_convert(swr_, &target, wanted, nullptr, 0);
    out.resize(before + static_cast<std::size_t>(std::max(got, 0)) * AudioFormat::CHANNELS);
}

}  // namespace lumi
