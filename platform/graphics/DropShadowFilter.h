#pragma once

#include <cstdint>

#include "platform/graphics/BitmapFilter.h"

namespace lumi {

// A shadow of the picture: a glow (see GlowFilter) moved by `distance` points towards
// `angle` degrees (0 to the right, 90 down: at 4 and 45 degrees it lies 2.83 right and 2.83
// down). hideObject shows the shadow alone. An outer shadow grows the bounds by the glow's
// reach on each side plus the offset towards that side, less the offset away from it.
class DropShadowFilter : public BitmapFilter {
public:
    struct Settings {
        double distance = 4;
        double angle = 45;
        uint32_t color = 0x000000;
        double alpha = 1;
        double blurX = 4;
        double blurY = 4;
        double strength = 1;
        int quality = 1;
        bool inner = false;
        bool knockout = false;
        bool hideObject = false;
    };

    DropShadowFilter() = default;
    explicit DropShadowFilter(Settings s) : settings_(s) {}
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
