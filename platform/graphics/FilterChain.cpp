#include "platform/graphics/FilterChain.h"

#include <algorithm>

#include "platform/display/DisplayObject.h"
#include "platform/display/Painter.h"
#include "platform/graphics/OffscreenRaster.h"
#include "platform/texture/TextureRoot.h"

namespace lumi {
namespace {

// Cached pictures of objects that are gone are dropped; a chain on many objects keeps at
// most this many.
constexpr std::size_t kMaxCached = 64;

}  // namespace

FilterChain::FilterChain(std::vector<std::shared_ptr<BitmapFilter>> filters) { setFilters(std::move(filters)); }

void FilterChain::setFilters(std::vector<std::shared_ptr<BitmapFilter>> filters) {
    std::erase(filters, nullptr);
    filters_ = std::move(filters);
    ++ownChanges_;
}

FilterMargins FilterChain::margins() const {
    FilterMargins total;
    for (const auto& f : filters_) {
        const FilterMargins m = f->margins();
        total.left += m.left, total.top += m.top, total.right += m.right, total.bottom += m.bottom;
    }
    return total;
}

Rectangle FilterChain::growBounds(const Rectangle& source) const {
    const FilterMargins m = margins();
    return {source.x - m.left, source.y - m.top, source.width + m.left + m.right, source.height + m.top + m.bottom};
}

bool FilterChain::applyInPlace(PixelBuffer& pixels) const {
    for (const auto& f : filters_)
        if (!f->problem().empty()) return false;
    for (const auto& f : filters_) f->applyInPlace(pixels);
    return true;
}

uint64_t FilterChain::settingsDigest() const {
    uint64_t d = ownChanges_ * 1000003u;
    for (const auto& f : filters_) d = d * 31 + f->version() + reinterpret_cast<uintptr_t>(f.get());
    return d;
}

FilterChain::Cached* FilterChain::find(const DisplayObject& object) const {
    std::erase_if(cache_, [](const Cached& c) { return c.object.expired(); });
    for (auto& c : cache_)
        if (c.key == &object) return &c;
    return nullptr;
}

void FilterChain::drawFiltered(const DisplayObject& object, Painter& painter) const {
    for (const auto& f : filters_) {
        if (!f->problem().empty()) {
            painter.drawContent(object, false);
            return;
        }
    }
    auto paint = [&](Painter& p) { p.drawContent(object, false); };
    const Matrix toOutput = painter.matrix();
    OffscreenPixels at = OffscreenRaster::measure(paint, toOutput, 0, painter.alphaMaskDrawer());
    if (at.empty()) return;
    const FilterMargins m = margins();
    const uint64_t settings = settingsDigest();
    Cached* c = find(object);
    if (!c || c->digest != at.digest || c->settings != settings || !c->root) {
        // Drawn anew, with room for what the filters add around it.
        OffscreenPixels grown = at;
        grown.x -= m.left;
        grown.y -= m.top;
        grown.width = std::min(at.width + m.left + m.right, OffscreenRaster::MAX_SIDE);
        grown.height = std::min(at.height + m.top + m.bottom, OffscreenRaster::MAX_SIDE);
        OffscreenRaster::rasterize(paint, toOutput, painter.alphaMaskDrawer(), grown);
        applyInPlace(grown.pixels);
        auto root = std::make_shared<TextureRoot>(grown.width, grown.height);
        root->upload(std::move(grown.pixels));
        ++redraws_;
        if (!c) {
            if (cache_.size() >= kMaxCached) cache_.erase(cache_.begin());
            cache_.push_back({});
            c = &cache_.back();
        }
        c->object = std::static_pointer_cast<const DisplayObject>(object.weak_from_this().lock());
        c->key = &object;
        c->digest = at.digest;
        c->settings = settings;
        c->root = std::move(root);
        c->width = grown.width;
        c->height = grown.height;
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
