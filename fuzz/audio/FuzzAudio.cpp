// Any bytes given to the MP3 decoder (fed in pieces whose sizes the input chooses) or to the
// MP4 decoder give frames in the layer's format or an error, never more than the longest sound
// allowed, and never a crash or a hang.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/audio/AudioFormat.h"
#include "platform/audio/Mp3Decoder.h"
#include "platform/audio/Mp4AudioDecoder.h"

using namespace lumi;

namespace {

constexpr std::size_t MAX_FRAMES = 60 * AudioFormat::SAMPLE_RATE;

void check(bool condition) {
    if (!condition) std::abort();
}

void mp3(std::span<const uint8_t> data) {
    Mp3Decoder decoder;
    std::vector<float> out;
    // The first byte sets the piece size, so that the fuzzer tries many ways of splitting.
    const std::size_t piece = data.empty() ? 1 : 1 + data[0] * 37u;
    bool ok = true;
    for (std::size_t at = 0; at < data.size() && ok && out.size() / 2 < MAX_FRAMES; at += piece) {
        ok = decoder.feed(data.subspan(at, std::min(piece, data.size() - at)), out);
    }
    if (ok) ok = decoder.finish(out);
    check(out.size() % 2 == 0);
    check(ok || !decoder.error().empty());
}

void mp4(std::span<const uint8_t> data) {
    auto bytes = std::make_shared<const std::vector<uint8_t>>(data.begin(), data.end());
    std::string error;
    auto decoder = Mp4AudioDecoder::open(bytes, &error);
    if (!decoder) {
        check(!error.empty());
        return;
    }
    std::vector<float> out;
    while (!decoder->atEnd() && out.size() / 2 < MAX_FRAMES) {
        if (!decoder->decode(4096, out)) {
            check(!decoder->error().empty());
            return;
        }
    }
    check(out.size() % 2 == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::span<const uint8_t> input(data, size);
    mp3(input);
    mp4(input);
    return 0;
}
