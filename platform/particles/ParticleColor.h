#pragma once

#include <algorithm>
#include <cstdint>

namespace lumi {

// A colour with alpha, each channel from 0 to 1 (a variance uses the same channels).
struct ParticleColor {
    double red = 1, green = 1, blue = 1, alpha = 1;

    bool operator==(const ParticleColor&) const = default;

    // 0xRRGGBB of the channels, alpha aside.
    uint32_t rgb() const {
        auto c = [](double v) { return static_cast<uint32_t>(std::clamp(v, 0.0, 1.0) * 255 + 0.5); };
        return c(red) << 16 | c(green) << 8 | c(blue);
    }
    // The channels of 0xRRGGBB, keeping this colour's alpha.
    ParticleColor withRgb(uint32_t rgb) const {
        return {double((rgb >> 16) & 0xFF) / 255, double((rgb >> 8) & 0xFF) / 255, double(rgb & 0xFF) / 255, alpha};
    }
};

}  // namespace lumi
