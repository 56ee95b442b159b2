/*
 * Lets libavformat read an MP4 from memory through two callbacks, sends the AAC packets to
 * libavcodec and turns the decoded planes into interleaved frames for the resampler. open builds
 * the whole chain or returns nothing; decode then alternates between sending one packet and
 * emptying the decoder through receiveFrames. After the last packet the decoder is drained, and
 * atEnd_ is set once it and the resampler have given up their remainder. An error is permanent:
 * decode and rewind both refuse from then on.
 */
#include "platform/audio/Mp4AudioDecoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/dict.h>
#include <libavutil/log.h>
}

#include <algorithm>
#include <cstring>
#include <mutex>

#include "platform/audio/AudioFormat.h"

namespace lumi {
namespace {

constexpr int IO_BUFFER = 32 * 1024;
constexpr int MAX_CHANNELS = 8;

// The log level belongs to the whole process, so this silences libav for its other users too.
void quietOnce() {
    static std::once_flag once;
    std::call_once(once, [] { av_log_set_level(AV_LOG_QUIET); });
}

}  // namespace

int Mp4AudioDecoder::readPacket(void* opaque, uint8_t* buffer, int size) {
    auto& in = *static_cast<Input*>(opaque);
    const auto total = static_cast<int64_t>(in.bytes->size());
    // The end has to be reported as AVERROR_EOF; libavformat does not take a return of 0 as the
    // end.
    if (in.position >= total) return AVERROR_EOF;
    const int n = static_cast<int>(std::min<int64_t>(size, total - in.position));
    std::memcpy(buffer, in.bytes->data() + in.position, static_cast<std::size_t>(n));
    in.position += n;
    return n;
}

// Moves only the read position, and leaves it alone when the target is out of range. The position
// just past the last byte is allowed: with 1000 bytes, SEEK_END and -8 give 992, SEEK_END and 0
// give 1000, and 1001 is refused.
int64_t Mp4AudioDecoder::seek(void* opaque, int64_t offset, int whence) {
    auto& in = *static_cast<Input*>(opaque);
    const auto total = static_cast<int64_t>(in.bytes->size());
    whence &= ~AVSEEK_FORCE;
    // A question about the size, not a move, so the position stays as it is.
    if (whence == AVSEEK_SIZE) return total;
    int64_t target = offset;
    if (whence == SEEK_CUR) target = in.position + offset;
    if (whence == SEEK_END) target = total + offset;
    if (target < 0 || target > total) return -1;
    in.position = target;
    return target;
}

std::unique_ptr<Mp4AudioDecoder> Mp4AudioDecoder::open(std::shared_ptr<const std::vector<uint8_t>> bytes, std::string* error) {
    quietOnce();
    std::unique_ptr<Mp4AudioDecoder> d(new Mp4AudioDecoder());
    // Whatever has been made so far already hangs on d, so returning early lets the destructor
    // release it.
    const auto refuse = [&](std::string why) {
        if (error) *error = std::move(why);
        return nullptr;
    };
    if (!bytes || bytes->size() < 8) return refuse("the data are not an MP4 file");
    d->input_.bytes = std::move(bytes);
    auto* buffer = static_cast<uint8_t*>(av_malloc(IO_BUFFER));
    if (!buffer) return refuse("out of memory");
    // The callbacks get the address of input_, which stays valid because the decoder lives on the
    // heap and cannot be copied; moving the unique_ptr does not move it.
    d->io_ = avio_alloc_context(buffer, IO_BUFFER, 0, &d->input_, &Mp4AudioDecoder::readPacket, nullptr,
                                &Mp4AudioDecoder::seek);
    if (!d->io_) {
        // Without a context nothing owns the buffer yet, so the destructor could not free it.
        av_free(buffer);
        return refuse("out of memory");
    }
    d->format_ = avformat_alloc_context();
    if (!d->format_) return refuse("out of memory");
    d->format_->pb = d->io_;
    // Marks the I/O context as ours, so closing the format leaves it for the destructor to free.
    d->format_->flags |= AVFMT_FLAG_CUSTOM_IO;
    d->format_->probesize = 64 * 1024;
    d->format_->max_analyze_duration = AV_TIME_BASE / 2;
    const AVInputFormat* mp4 = av_find_input_format("mp4");
    if (avformat_open_input(&d->format_, nullptr, mp4, nullptr) < 0) {
        d->format_ = nullptr;  // freed by the failed open
        return refuse("the data are not an MP4 file");
    }
    if (avformat_find_stream_info(d->format_, nullptr) < 0) return refuse("the MP4 file cannot be read");
    for (unsigned i = 0; i < d->format_->nb_streams; ++i) {
        const AVCodecParameters* p = d->format_->streams[i]->codecpar;
        if (p->codec_type == AVMEDIA_TYPE_AUDIO && p->codec_id == AV_CODEC_ID_AAC) {
            d->stream_ = static_cast<int>(i);
            break;
        }
    }
    if (d->stream_ < 0) return refuse("the MP4 file has no AAC audio track");
    const AVStream* stream = d->format_->streams[d->stream_];
    const AVCodec* codec = avcodec_find_decoder(AV_CODEC_ID_AAC);
    d->codec_ = codec ? avcodec_alloc_context3(codec) : nullptr;
    // The parameters must be copied before the codec is opened: AAC packets in an MP4 carry no
    // headers of their own, and the decoder's setup comes from the track's description.
    if (!d->codec_ || avcodec_parameters_to_context(d->codec_, stream->codecpar) < 0 ||
        avcodec_open2(d->codec_, codec, nullptr) < 0) {
        return refuse("the AAC track cannot be decoded");
    }
    d->packet_ = av_packet_alloc();
    d->frame_ = av_frame_alloc();
    if (!d->packet_ || !d->frame_) return refuse("out of memory");
    // The duration is in microseconds, so 2500000 becomes 2500 ms. An unknown duration is a
    // negative value and leaves 0.
    if (d->format_->duration > 0) d->durationMs_ = d->format_->duration / (AV_TIME_BASE / 1000);
    const AVDictionaryEntry* tag = nullptr;
    while ((tag = av_dict_get(d->format_->metadata, "", tag, AV_DICT_IGNORE_SUFFIX))) d->tags_.emplace_back(tag->key, tag->value);
    return d;
}

Mp4AudioDecoder::~Mp4AudioDecoder() {
    av_frame_free(&frame_);
    av_packet_free(&packet_);
    avcodec_free_context(&codec_);
    // The format goes before the I/O context it reads through.
    if (format_) avformat_close_input(&format_);
    if (io_) {
        // libavformat may have replaced the buffer given to it in open, so the one to free is the
        // context's current buffer.
        av_freep(&io_->buffer);
        avio_context_free(&io_);
    }
}

bool Mp4AudioDecoder::fail(std::string message) {
    if (error_.empty()) error_ = std::move(message);
    return false;
}

// Takes frames until the decoder asks for another packet, which leaves it ready to accept the next
// one. `produced` grows by frames at the output rate, the unit in which decode's caller asks.
bool Mp4AudioDecoder::receiveFrames(std::vector<float>& out, std::size_t& produced) {
    for (;;) {
        const int result = avcodec_receive_frame(codec_, frame_);
        if (result == AVERROR(EAGAIN)) return true;
        if (result == AVERROR_EOF) {
            atEnd_ = true;
            const std::size_t before = out.size();
            resampler_.flush(out);
            produced += (out.size() - before) / AudioFormat::CHANNELS;
            return true;
        }
        if (result < 0) return fail("the AAC track cannot be decoded");
        const int channels = frame_->ch_layout.nb_channels;
        const int samples = frame_->nb_samples;
        // The loop below reads one plane of floats per channel, so another sample format would be
        // misread.
        if (channels <= 0 || channels > MAX_CHANNELS || samples < 0 || frame_->format != AV_SAMPLE_FMT_FLTP) {
            av_frame_unref(frame_);
            return fail("the AAC track has an unsupported layout");
        }
        if (!resampler_.configure(frame_->sample_rate, channels)) {
            av_frame_unref(frame_);
            return fail(resampler_.error());
        }
        interleaved_.resize(static_cast<std::size_t>(samples) * static_cast<std::size_t>(channels));
        for (int s = 0; s < samples; ++s) {
            for (int c = 0; c < channels; ++c) {
                // The resampler takes interleaved input: in stereo, sample 3 of channel 1 goes to
                // index 7.
                interleaved_[static_cast<std::size_t>(s * channels + c)] = reinterpret_cast<const float*>(frame_->extended_data[c])[s];
            }
        }
        const std::size_t before = out.size();
        resampler_.convert(interleaved_.data(), static_cast<std::size_t>(samples), out);
        produced += (out.size() - before) / AudioFormat::CHANNELS;
        av_frame_unref(frame_);
    }
}

// Stops only between packets, so it may give more than was asked for: if packets yield 1000 frames
// each, a request for 4096 returns 5000. At the end of the track it succeeds and adds nothing.
bool Mp4AudioDecoder::decode(std::size_t frames, std::vector<float>& out) {
    if (!error_.empty()) return false;
    std::size_t produced = 0;
    while (produced < frames && !atEnd_) {
        if (!draining_) {
            const int read = av_read_frame(format_, packet_);
            if (read < 0) {
                draining_ = true;
                // The null packet announces the end of input; the decoder then hands out the
                // frames it still holds, followed by AVERROR_EOF.
                avcodec_send_packet(codec_, nullptr);
            } else {
                if (packet_->stream_index == stream_) {
                    const int sent = avcodec_send_packet(codec_, packet_);
                    if (sent < 0 && sent != AVERROR(EAGAIN)) {
                        av_packet_unref(packet_);
                        return fail("the AAC track cannot be decoded");
                    }
                }
                av_packet_unref(packet_);
            }
        }
        if (!receiveFrames(out, produced)) return false;
    }
    return true;
}

bool Mp4AudioDecoder::rewind() {
    if (!error_.empty()) return false;
    if (av_seek_frame(format_, stream_, 0, AVSEEK_FLAG_BACKWARD) < 0) return fail("the MP4 file cannot be rewound");
    // Besides dropping old data, the flush takes the decoder out of its drained state, in which it
    // would accept no more packets.
    avcodec_flush_buffers(codec_);
    draining_ = false;
    atEnd_ = false;
    return true;
}

}  // namespace lumi
