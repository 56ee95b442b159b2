#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/display/DisplayFilter.h"
#include "platform/graphics/BitmapFilter.h"

namespace lumi {

class DisplayObject;
class TextureRoot;

// The display list's filter: bitmap filters applied in order to an object, which is drawn
// into pixels at the size it appears at, filtered, and drawn back as one textured quad.
//
// The filtered picture is kept for each object the chain filters, and drawn again as long
// as nothing changes: neither what the object draws (its geometry, colours and textures'
// pixels, at whole-pixel moves excepted) nor the filters' settings. A chain whose filters
// cannot be applied draws the object unfiltered.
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
    int redrawCount() const { return redraws_; }

private:
    struct Cached {
        std::weak_ptr<const DisplayObject> object;
        const DisplayObject* key = nullptr;
        uint64_t digest = 0;
        uint64_t settings = 0;
        std::shared_ptr<TextureRoot> root;
        int width = 0, height = 0;
        int offsetX = 0, offsetY = 0;  // of the picture relative to the measured content
    };
    uint64_t settingsDigest() const;
    Cached* find(const DisplayObject& object) const;

    std::vector<std::shared_ptr<BitmapFilter>> filters_;
    uint64_t ownChanges_ = 0;
    mutable std::vector<Cached> cache_;
    mutable int redraws_ = 0;
};

}  // namespace lumi
