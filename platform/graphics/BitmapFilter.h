#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/display/DisplayFilter.h"
#include "platform/geom/Rectangle.h"
#include "platform/graphics/GraphicsResult.h"
#include "platform/texture/PixelBuffer.h"

namespace lumi {

class BitmapData;
class FilterPictures;

// How far a filter's picture reaches beyond its source on each side, in pixels.
struct FilterMargins {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const FilterMargins&) const = default;
};

// A filter of pixels: blur, glow, drop shadow. Applied to bitmaps, and a display-list filter
// by itself (several at once are a FilterChain): the object is drawn into pixels, filtered and
// drawn back, the picture kept until the object or the settings change. Settings that cannot
// be applied (an absurd blur) make applying an error result and leave an object unfiltered.
class BitmapFilter : public DisplayFilter {
public:
    static constexpr int INVALID_FILTER_ERROR = 2004;
    // Limits of the settings: beyond them a filter cannot be applied.
    static constexpr double MAX_BLUR = 255;
    static constexpr int MAX_QUALITY = 15;
    static constexpr double MAX_STRENGTH = 255;
    static constexpr double MAX_DISTANCE = 4096;

    BitmapFilter();
    ~BitmapFilter() override;

    virtual FilterMargins margins() const = 0;
    // The bounds of the filtered picture of a source with these bounds.
    Rectangle growBounds(const Rectangle& source) const;
    // Empty when the settings can be applied, else what is wrong with them.
    virtual std::string problem() const = 0;
    // Filters pixels in place; they must already hold the margins' room around the picture.
    virtual void applyInPlace(PixelBuffer& pixels) const = 0;
    // A new transparent bitmap: the source grown by the margins, filtered. Error 2004 for
    // settings that cannot be applied, 2015 for a disposed source or a result too large.
    GraphicsResult<BitmapData> apply(const BitmapData& source) const;

    // Changes with every change of the settings, so caches know when to filter again.
    uint64_t version() const { return version_; }

    void drawFiltered(const DisplayObject& object, Painter& painter) const override;
    // How many times an object was drawn and filtered anew.
    int redrawCount() const;

    // The check of blur settings the filters share: empty when they can be applied.
    static std::string checkBlurFor(double blurX, double blurY, int quality);

protected:
    void changed() { ++version_; }

private:
    uint64_t version_ = 0;
    std::unique_ptr<FilterPictures> pictures_;
};

}  // namespace lumi
