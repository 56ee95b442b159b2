/*
 * Turns one zlib stream into bytes and bytes into a stream, over zlib's streaming inflate and its
 * one-shot compress2. Inflating is a single loop: hand over input when zlib has used up the last
 * piece, grow the output when it is full, call zlib, then judge the status. Bytes come back only
 * once the stream has ended with no input left over; the other ways out give an error text and no
 * bytes.
 */
#include "platform/compress/Inflate.h"

#include <algorithm>
#include <limits>

#include <zlib.h>

namespace lumi::compress {
namespace {

// zlib counts its input and output in uInt, which can be narrower than size_t, so larger buffers
// are handed over in pieces of at most this size.
constexpr std::size_t maxChunk = std::numeric_limits<uInt>::max();

InflateResult failure(std::string message) {
    return InflateResult{{}, std::move(message)};
}

// Ends the zlib stream however inflate() returns.
struct InflateStream {
    z_stream zs{};
    // Set only once inflateInit has succeeded, so inflateEnd never runs on a stream that was not
    // set up.
    bool open = false;
    ~InflateStream() {
        if (open) inflateEnd(&zs);
    }
};

}  // namespace

InflateResult inflate(std::span<const uint8_t> data, std::size_t maxOutput) {
    InflateStream stream;
    z_stream& zs = stream.zs;
    if (inflateInit(&zs) != Z_OK) return failure("zlib could not start inflating");
    stream.open = true;

    // One byte beyond the bound tells "exactly maxOutput" from "more than maxOutput".
    const std::size_t limit = maxOutput == std::numeric_limits<std::size_t>::max() ? maxOutput : maxOutput + 1;
    // A first guess at the size, grown by doubling.
    std::vector<uint8_t> out(std::min(limit, std::clamp<std::size_t>(data.size() * 4, 4096, std::size_t{64} << 20)));
    std::size_t produced = 0;
    std::size_t consumed = 0;  // bytes of data handed to zlib so far
    for (;;) {
        if (zs.avail_in == 0 && consumed < data.size()) {
            const std::size_t chunk = std::min(data.size() - consumed, maxChunk);
            zs.next_in = const_cast<Bytef*>(data.data() + consumed);
            zs.avail_in = static_cast<uInt>(chunk);
            consumed += chunk;
        }
        // Grows only when full. A buffer above half the limit jumps straight to it, so doubling
        // can neither pass the limit nor overflow.
        if (produced == out.size()) {
            if (out.size() >= limit) break;
            out.resize(out.size() > limit / 2 ? limit : out.size() * 2);
        }
        const std::size_t room = std::min(out.size() - produced, maxChunk);
        zs.next_out = out.data() + produced;
        zs.avail_out = static_cast<uInt>(room);
        const int status = ::inflate(&zs, Z_NO_FLUSH);
        produced += room - zs.avail_out;
        // Tested before the status, since a stream may end in the very call that writes the extra
        // byte: with maxOutput 1000, produced 1001 is refused.
        if (produced > maxOutput) break;
        switch (status) {
            case Z_STREAM_END: {
                // Input not read is the rest of the current piece plus whatever was never handed
                // over.
                const std::size_t trailing = zs.avail_in + (data.size() - consumed);
                if (trailing > 0) {
                    return failure(std::to_string(trailing) + " bytes after the end of the zlib stream");
                }
                out.resize(produced);
                return InflateResult{std::move(out), std::nullopt};
            }
            case Z_OK: continue;
            case Z_BUF_ERROR:
                // No progress: either the output is full (grown next round) or the input ran out.
                if (zs.avail_in == 0 && consumed == data.size() && zs.avail_out > 0) {
                    return failure("zlib stream ends early after " + std::to_string(data.size()) + " bytes");
                }
                continue;
            case Z_NEED_DICT: return failure("zlib stream needs a preset dictionary");
            case Z_MEM_ERROR: return failure("out of memory while inflating");
            default:
                return failure(std::string("corrupt zlib stream: ") + (zs.msg ? zs.msg : "data error") + " at byte " +
                               std::to_string(consumed - zs.avail_in));
        }
    }
    return failure("inflated data exceeds the bound of " + std::to_string(maxOutput) + " bytes");
}

std::vector<uint8_t> deflate(std::span<const uint8_t> data, int level) {
    // compressBound gives the worst case, so one call has room enough; compress2 then lowers size
    // to the real length. An empty result means failure, as even empty input makes a non-empty
    // stream.
    uLongf size = compressBound(static_cast<uLong>(data.size()));
    std::vector<uint8_t> out(size);
    if (compress2(out.data(), &size, data.data(), static_cast<uLong>(data.size()), std::clamp(level, -1, 9)) != Z_OK) {
        return {};
    }
    out.resize(size);
    return out;
}

}  // namespace lumi::compress
