/*
 * Draws objects through filters and keeps the resulting textures. Each draw measures the content
 * first, which gives its place and a digest; a matching cache entry is reused, otherwise the
 * content is rasterised with extra room, filtered and uploaded. Either way the texture is then
 * placed relative to the freshly measured position.
 */
#include "platform/graphics/FilterPictures.h"

#include <algorithm>

#include "platform/display/DisplayObject.h"
#include "platform/display/Painter.h"
#include "platform/graphics/BitmapFilter.h"
#include "platform/graphics/OffscreenRaster.h"
#include "platform/texture/TextureRoot.h"

namespace lumi {
namespace {

// Pictures of objects that are gone are dropped; one filter on many objects keeps at most
// this many.
constexpr std::size_t kMaxCached = 64;

}  // namespace

FilterPictures::Cached* FilterPictures::find(const DisplayObject& object) {
    // Expired entries go before addresses are compared, since a new object may occupy a dead one's
    // address. The pointer returned is into the vector and lasts until the cache next changes.
    std::erase_if(cache_, [](const Cached& c) { return c.object.expired(); });
    for (auto& c : cache_)
        if (c.key == &object) return &c;
    return nullptr;
}

void FilterPictures::draw(const DisplayObject& object, Painter& painter, std::span<const BitmapFilter* const> filters,
                          uint64_t settings) {
    FilterMargins m;
    for (const BitmapFilter* f : filters) {
        if (!f->problem().empty()) {
            // One filter that cannot be applied turns off the whole list for this draw.
            painter.drawContent(object, false);
            return;
        }
        const FilterMargins fm = f->margins();
        m.left += fm.left, m.top += fm.top, m.right += fm.right, m.bottom += fm.bottom;
    }
    auto paint = [&](Painter& p) { p.drawContent(object, false); };
    const Matrix toOutput = painter.matrix();
    OffscreenPixels at = OffscreenRaster::measure(paint, toOutput, 0, painter.alphaMaskDrawer());
    if (at.empty()) return;
    Cached* c = find(object);
    // The digest covers what the object draws and the settings value covers the filters; a change
    // in either replaces the picture in the same entry.
    if (!c || c->digest != at.digest || c->settings != settings || !c->root) {
        // Drawn anew, with room for what the filters add around it.
        OffscreenPixels grown = at;
        // Content at x 100, 20 wide, with margins of 6 becomes a picture at 94, 32 wide.
        grown.x -= m.left;
        grown.y -= m.top;
        grown.width = std::min(at.width + m.left + m.right, OffscreenRaster::MAX_SIDE);
        grown.height = std::min(at.height + m.top + m.bottom, OffscreenRaster::MAX_SIDE);
        OffscreenRaster::rasterize(paint, toOutput, painter.alphaMaskDrawer(), grown);
        for (const BitmapFilter* f : filters) f->applyInPlace(grown.pixels);
        auto root = std::make_shared<TextureRoot>(grown.width, grown.height);
        root->upload(std::move(grown.pixels));
        ++redraws_;
        if (!c) {
            // The front entry is the one added earliest, not the one least recently used. c is
            // null here, so no pointer in use is lost.
            if (cache_.size() >= kMaxCached) cache_.erase(cache_.begin());
            cache_.push_back({});
            c = &cache_.back();
        }
        c->object = object.weak_from_this();
        c->key = &object;
        c->digest = at.digest;
        c->settings = settings;
        c->root = std::move(root);
        c->width = grown.width;
        c->height = grown.height;
        // Stored relative to the content, so a whole-pixel move needs no redraw: with offset -6,
        // content moving from 100 to 103 moves the picture from 94 to 97.
        c->offsetX = -m.left;
        c->offsetY = -m.top;
    }
    OffscreenPixels place;
    place.x = at.x + c->offsetX;
    place.y = at.y + c->offsetY;
    place.width = c->width;
    place.height = c->height;
    OffscreenRaster::drawInto(painter, place, c->root);
}

}  // namespace lumi
