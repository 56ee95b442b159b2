#pragma once

#include <cstdint>

#include "platform/graphics/BitmapFilter.h"

namespace lumi {

// A glow in a colour around the picture: its alpha, blurred (quality passes of the box blur
// of blurX by blurY), times the strength (capped at full) and the alpha, drawn under it.
// Inner: the glow shines inward from the picture's edges, over the picture and inside it.
// Knockout: only the glow remains, the picture itself transparent.
//
// An outer glow grows the bounds by floor(blurX / 2) x quality pixels left and right and
// floor(blurY / 2) x quality above and below (a one-pixel dot glows that far); an inner glow
// does not grow them.
class GlowFilter : public BitmapFilter {
public:
    struct Settings {
        uint32_t color = 0xFF0000;  // 0xRRGGBB
        double alpha = 1;
        double blurX = 6;
        double blurY = 6;
        double strength = 2;
        int quality = 1;
        bool inner = false;
        bool knockout = false;
    };

    GlowFilter() = default;
    explicit GlowFilter(Settings s) : settings_(s) {}
    const Settings& settings() const { return settings_; }
    void setSettings(const Settings& s) {
        settings_ = s;
        changed();
    }

    FilterMargins margins() const override;
    std::string problem() const override;
    void applyInPlace(PixelBuffer& pixels) const override;

private:
    Settings settings_;
};

}  // namespace lumi
