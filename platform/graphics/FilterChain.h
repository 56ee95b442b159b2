#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/display/DisplayFilter.h"
#include "platform/graphics/BitmapFilter.h"
#include "platform/graphics/FilterPictures.h"

namespace lumi {

class DisplayObject;

// The display list's filter of several bitmap filters, applied in order (one bitmap filter is
// a display-list filter by itself). The object is drawn into pixels at the size it appears
// at, filtered, and drawn back as one textured quad; the filtered picture is kept for each
// object and drawn again as long as neither what the object draws (its geometry, colours and
// textures' pixels, at whole-pixel moves excepted) nor the filters' settings change. A chain
// whose filters cannot be applied draws the object unfiltered.
class FilterChain : public DisplayFilter {
public:
    explicit FilterChain(std::vector<std::shared_ptr<BitmapFilter>> filters = {});

    const std::vector<std::shared_ptr<BitmapFilter>>& filters() const { return filters_; }
    void setFilters(std::vector<std::shared_ptr<BitmapFilter>> filters);
    // The margins of all the filters in turn.
    FilterMargins margins() const;
    Rectangle growBounds(const Rectangle& source) const;
    // Filters pixels in place with every filter in order; false when one cannot be applied.
    bool applyInPlace(PixelBuffer& pixels) const;

    void drawFiltered(const DisplayObject& object, Painter& painter) const override;
    // How many times an object was drawn and filtered anew (a cache miss).
    int redrawCount() const { return pictures_.redraws(); }

private:
    uint64_t settingsDigest() const;

    std::vector<std::shared_ptr<BitmapFilter>> filters_;
    std::vector<const BitmapFilter*> order_;
    uint64_t ownChanges_ = 0;
    mutable FilterPictures pictures_;
};

}  // namespace lumi
