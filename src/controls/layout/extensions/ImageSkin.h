#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/ui/ImageSkin.h"

namespace lumi {

// The layout image skin: the kit's state image skin that can mirror itself and that layouts
// configure state by state through named properties.
//
// A flip mirrors the skin in place on its axis: the scale on that axis turns negative and the
// pivot moves to the far edge, the unscaled size (the explicit size over the scale when one was
// given, else the skin's own). Without the flip the pivot is 0 and the scale positive. The
// flips are laid out again at every "resize", so a pivot set from outside lasts until then.
//
// White (0xFFFFFF) means a state has no colour of its own: writing it removes the state's
// colour (the kit's fallback colour shows) and a state without one reads white.
class ImageSkin : public ui::ImageSkin {
public:
    static constexpr uint32_t NO_COLOR = 0xFFFFFF;

    explicit ImageSkin(std::shared_ptr<Texture> defaultTexture = nullptr);

    bool hFlip() const { return hFlip_; }
    void setHFlip(bool on);
    bool vFlip() const { return vFlip_; }
    void setVFlip(bool on);

    void setColorForState(std::string_view state, uint32_t rgb);
    uint32_t getColorForState(std::string_view state) const;

    // The kit's readjustment, then the flip layout.
    void readjustSize(double width = -1, double height = -1) override;

private:
    void layoutFlips();

    bool hFlip_ = false;
    bool vFlip_ = false;
};

}  // namespace lumi
