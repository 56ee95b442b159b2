/*
 * Recognises WebP data by its signature and holds the one decode function shared by the whole
 * program.
 */
#include "resources/resources/resourceTypes/WebPDecoder.h"

#include <cstring>

namespace lumi {
namespace {

WebPDecoder::DecodeFunction& slot() {
    static WebPDecoder::DecodeFunction decode;
    return decode;
}

}  // namespace

bool WebPDecoder::isWebPData(std::span<const uint8_t> bytes) {
    // The size test comes first, so neither comparison reads past the end of short data.
    return bytes.size() > 12 && std::memcmp(bytes.data(), "RIFF", 4) == 0 && std::memcmp(bytes.data() + 8, "WEBP", 4) == 0;
}

const WebPDecoder::DecodeFunction& WebPDecoder::decodeFunction() { return slot(); }

void WebPDecoder::setDecodeFunction(DecodeFunction decode) { slot() = std::move(decode); }

}  // namespace lumi
