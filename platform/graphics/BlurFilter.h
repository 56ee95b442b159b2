#pragma once

#include "platform/graphics/BitmapFilter.h"

namespace lumi {

// Blurs the picture: `quality` passes of the box blur (BoxBlur) of blurX by blurY. It grows
// the bounds by floor(blurX / 2) x quality pixels left and right and floor(blurY / 2) x
// quality above and below.
class BlurFilter : public BitmapFilter {
public:
    struct Settings {
        double blurX = 4;
        double blurY = 4;
        int quality = 1;
    };

    BlurFilter() = default;
    explicit BlurFilter(Settings s) : settings_(s) {}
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
