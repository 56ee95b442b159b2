/*
 * Runs several bitmap filters as one, in list order. Bitmaps are filtered directly by
 * applyInPlace(), and display objects go through the picture cache with a digest of the filters'
 * state. setFilters() keeps the owning list and the raw-pointer list for the cache in step.
 */
#include "platform/graphics/FilterChain.h"

#include <algorithm>

namespace lumi {

FilterChain::FilterChain(std::vector<std::shared_ptr<BitmapFilter>> filters) { setFilters(std::move(filters)); }

void FilterChain::setFilters(std::vector<std::shared_ptr<BitmapFilter>> filters) {
    // The other methods dereference each entry without a null check.
    std::erase(filters, nullptr);
    filters_ = std::move(filters);
    order_.clear();
    for (const auto& f : filters_) order_.push_back(f.get());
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
    // All filters are checked before the first one runs, so a false result leaves the pixels
    // untouched.
    for (const auto& f : filters_)
        if (!f->problem().empty()) return false;
    for (const auto& f : filters_) f->applyInPlace(pixels);
    return true;
}

uint64_t FilterChain::settingsDigest() const {
    uint64_t d = ownChanges_ * 1000003u;
    // The address is mixed in because different filters can have equal versions; multiplying at
    // each step makes the order count too.
    for (const auto& f : filters_) d = d * 31 + f->version() + reinterpret_cast<uintptr_t>(f.get());
    return d;
}

void FilterChain::drawFiltered(const DisplayObject& object, Painter& painter) const {
    pictures_.draw(object, painter, order_, settingsDigest());
}

}  // namespace lumi
