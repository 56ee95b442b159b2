#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace lumi {

class BitmapFilter;
class DisplayObject;
class Painter;
class TextureRoot;

// The filtered pictures of the objects one display-list filter filters: each object is drawn
// into pixels at the size it appears at, filtered, and drawn back as one quad; the picture is
// drawn again as long as neither what the object draws (at whole-pixel moves excepted) nor
// the filters' settings change. Filters that cannot be applied leave the object unfiltered.
class FilterPictures {
public:
    // `settings` changes whenever a filter's settings do.
    void draw(const DisplayObject& object, Painter& painter, std::span<const BitmapFilter* const> filters,
              uint64_t settings);
    // How many times an object was drawn and filtered anew.
    int redraws() const { return redraws_; }

private:
    struct Cached {
        std::weak_ptr<const void> object;
        const DisplayObject* key = nullptr;
        uint64_t digest = 0;
        uint64_t settings = 0;
        std::shared_ptr<TextureRoot> root;
        int width = 0, height = 0;
        int offsetX = 0, offsetY = 0;  // of the picture relative to the measured content
    };
    Cached* find(const DisplayObject& object);

    std::vector<Cached> cache_;
    int redraws_ = 0;
};

}  // namespace lumi
