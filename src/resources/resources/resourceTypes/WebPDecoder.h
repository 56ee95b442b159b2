#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>

namespace lumi {

class PixelBuffer;

// WebP pictures bypass the asynchronous image decoder: they are recognised by their RIFF
// signature and decoded at once by a settable function. Class-wide; the start-up steps install
// the image codec's decoder, and without one WebP content cannot be converted.
class WebPDecoder {
public:
    // Decoded pixels, or none when the bytes do not decode.
    using DecodeFunction = std::function<std::shared_ptr<PixelBuffer>(std::span<const uint8_t>)>;

    // More than 12 bytes, "RIFF" at bytes 0 to 3 and "WEBP" at bytes 8 to 11.
    static bool isWebPData(std::span<const uint8_t> bytes);

    static const DecodeFunction& decodeFunction();
    static void setDecodeFunction(DecodeFunction decode);
};

}  // namespace lumi
