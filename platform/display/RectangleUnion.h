#pragma once

#include <span>
#include <vector>

#include "platform/geom/Rectangle.h"

namespace lumi {

// The union of axis-aligned rectangles, kept as disjoint rectangles that cover it exactly. A
// mask made of several rectangles (a reel window whose columns differ in height) clips to this
// union: each of its pixels is drawn once, also where the given rectangles overlap, so content
// with alpha is not blended twice there.
//
// The disjoint rectangles come from horizontal bands between the rectangles' top and bottom
// edges; within a band the covered spans are merged, and a span that continues unchanged
// from the band above extends that band's rectangle. They are in the order in which they
// begin from the top, left to right; disjoint input comes out as given when no two of its
// rectangles share a band with a different span. Empty rectangles take no part.
//
// Assigning again reuses the memory of the last assignment, so a painter that recomputes
// the union every frame does not allocate once it has seen its largest mask.
class RectangleUnion {
public:
    void assign(std::span<const Rectangle> rects);
    std::span<const Rectangle> rectangles() const { return out_; }
    bool contains(double x, double y) const;
    bool isEmpty() const { return out_.empty(); }

private:
    struct Open {
        double left, right;
        std::size_t index;  // into out_
    };
    std::vector<double> edges_;
    std::vector<Rectangle> spans_;  // x and width used: spans of the current band
    std::vector<Open> open_, nextOpen_;
    std::vector<Rectangle> out_;
};

}  // namespace lumi
