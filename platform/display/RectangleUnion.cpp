/*
 * Cuts overlapping rectangles into disjoint ones by a sweep from top to bottom. assign sorts the
 * distinct horizontal edges, merges the spans covered between each neighbouring pair, and then
 * lengthens a rectangle from the band above or starts a new one. The result stays in out_ until
 * the next assign.
 */
#include "platform/display/RectangleUnion.h"

#include <algorithm>

namespace lumi {

void RectangleUnion::assign(std::span<const Rectangle> rects) {
    out_.clear();
    edges_.clear();
    open_.clear();
    for (const Rectangle& r : rects) {
        if (r.isEmpty()) continue;
        edges_.push_back(r.top());
        edges_.push_back(r.bottom());
    }
    std::sort(edges_.begin(), edges_.end());
    edges_.erase(std::unique(edges_.begin(), edges_.end()), edges_.end());
    for (std::size_t band = 0; band + 1 < edges_.size(); ++band) {
        const double top = edges_[band], bottom = edges_[band + 1];
        spans_.clear();
        for (const Rectangle& r : rects) {
            // Every top and bottom is a band border, so a rectangle covers a band fully or not at
            // all.
            if (!r.isEmpty() && r.top() <= top && r.bottom() >= bottom) spans_.push_back({r.left(), 0, r.width, 0});
        }
        std::sort(spans_.begin(), spans_.end(), [](const Rectangle& a, const Rectangle& b) { return a.x < b.x; });
        // Merge overlapping and touching spans in place.
        std::size_t merged = 0;
        for (const Rectangle& s : spans_) {
            // Spans 0 to 10 and 10 to 15 become 0 to 15. The max below keeps a nested span from
            // shortening the merged one.
            if (merged > 0 && s.x <= spans_[merged - 1].right()) {
                Rectangle& last = spans_[merged - 1];
                last.width = std::max(last.right(), s.right()) - last.x;
            } else {
                spans_[merged++] = s;
            }
        }
        spans_.resize(merged);
        nextOpen_.clear();
        for (const Rectangle& s : spans_) {
            auto same = std::find_if(open_.begin(), open_.end(),
                                     [&](const Open& o) { return o.left == s.left() && o.right == s.right(); });
            std::size_t index;
            if (same != open_.end()) {
                index = same->index;
                out_[index].height = bottom - out_[index].y;
            } else {
                index = out_.size();
                out_.push_back({s.left(), top, s.width, bottom - top});
            }
            nextOpen_.push_back({s.left(), s.right(), index});
        }
        // A band without spans leaves nothing open, so no rectangle is extended across a gap.
        std::swap(open_, nextOpen_);
    }
}

bool RectangleUnion::contains(double x, double y) const {
    return std::any_of(out_.begin(), out_.end(), [&](const Rectangle& r) { return r.contains(x, y); });
}

}  // namespace lumi
