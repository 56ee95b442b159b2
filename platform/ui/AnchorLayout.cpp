/*
 * Measures a container whose size is not given, then sizes and positions its children from their
 * anchors. The first loop gathers the room the children need and fills in whichever of width and
 * height is NaN. The second makes repeated passes over the items, putting off a child until the
 * siblings it is anchored to are placed, because their edges are read from their current position
 * and size. When a pass places nothing, the waiting is given up so that the loop ends.
 */
#include "platform/ui/AnchorLayout.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "platform/display/DisplayObject.h"
#include "platform/ui/AnchorLayoutData.h"
#include "platform/ui/Control.h"
#include "platform/ui/KitReport.h"

namespace lumi::ui {
namespace {

// Null for an item that is not a Control, and for a control with no layout data or with another
// layout's kind; layout() then leaves the item where it is.
const AnchorLayoutData* dataOf(const DisplayObject* item) {
    auto* control = dynamic_cast<const Control*>(item);
    return control ? dynamic_cast<const AnchorLayoutData*>(control->layoutData().get()) : nullptr;
}

bool set(double v) { return !std::isnan(v); }

// std::clamp requires lo <= hi, so a minimum above the maximum wins: clampTo(50, 80, 60) gives 80.
double clampTo(double v, double lo, double hi) { return std::clamp(v, lo, std::max(lo, hi)); }

// The room a child needs along one axis, from its anchors and size.
double needed(double size, double lead, double trail, double center, double percent) {
    if (set(percent)) return 0;  // follows the container
    // The offset counts on both sides: a child 100 wide, centred with offset 10, needs 120, and is
    // then placed at (120 - 100) / 2 + 10 = 20, ending exactly at 120.
    if (set(center)) return size + 2 * std::abs(center);
    return (set(lead) ? lead : 0) + size + (set(trail) ? trail : 0);
}

}  // namespace

LayoutResult AnchorLayout::layout(const std::vector<DisplayObject*>& items, const ViewPortBounds& bounds) {
    double width = bounds.explicitWidth;
    double height = bounds.explicitHeight;
    if (std::isnan(width) || std::isnan(height)) {
        double needW = 0, needH = 0;
        for (DisplayObject* item : items) {
            const AnchorLayoutData* d = dataOf(item);
            const double w = itemWidth(*item), h = itemHeight(*item);
            if (!d) {
                needW = std::max(needW, itemLeft(*item) + w);
                needH = std::max(needH, itemTop(*item) + h);
                continue;
            }
            // A child stretched between two edges gets its size from the container, so its current
            // size is left out and just the two distances count.
            const bool stretchedX = set(d->left()) && set(d->right());
            const bool stretchedY = set(d->top()) && set(d->bottom());
            needW = std::max(needW, stretchedX ? d->left() + d->right()
                                               : needed(w, d->left(), d->right(), d->horizontalCenter(), d->percentWidth()));
            needH = std::max(needH, stretchedY ? d->top() + d->bottom()
                                               : needed(h, d->top(), d->bottom(), d->verticalCenter(), d->percentHeight()));
        }
        if (std::isnan(width)) width = clampTo(needW, bounds.minWidth, bounds.maxWidth);
        if (std::isnan(height)) height = clampTo(needH, bounds.minHeight, bounds.maxHeight);
    }

    // This set is never reduced: it tells which anchors belong to this layout run, and its size,
    // with duplicates merged, is what ends the loop.
    std::unordered_set<const DisplayObject*> pending(items.begin(), items.end());
    std::unordered_set<const DisplayObject*> placed;
    // An anchor that is not among the items being laid out will not be moved here, so there is
    // nothing to wait for.
    auto ready = [&](const std::shared_ptr<DisplayObject>& anchor) {
        return !anchor || !pending.count(anchor.get()) || placed.count(anchor.get());
    };
    bool ignoreSiblings = false;
    while (placed.size() < pending.size()) {
        bool progress = false;
        for (DisplayObject* item : items) {
            if (placed.count(item)) continue;
            const AnchorLayoutData* d = dataOf(item);
            if (!d) {
                placed.insert(item);
                progress = true;
                continue;
            }
            auto topA = d->topAnchor(), rightA = d->rightAnchor(), bottomA = d->bottomAnchor(), leftA = d->leftAnchor();
            // Skipped items are tried again in the next pass. With items A, B and A anchored to B,
            // the first pass places B and the second A.
            if (!ignoreSiblings && !(ready(topA) && ready(rightA) && ready(bottomA) && ready(leftA))) continue;
            // An anchor that is the item itself or has a different parent is ignored, as its
            // coordinates would be of no use here; the container's edge serves instead.
            auto sibling = [&](const std::shared_ptr<DisplayObject>& a) {
                return a && a.get() != item && a->parentPointer() == item->parentPointer() ? a.get() : nullptr;
            };
            // Edges measured from siblings, else from the container.
            const DisplayObject* l = sibling(leftA);
            const DisplayObject* r = sibling(rightA);
            const DisplayObject* t = sibling(topA);
            const DisplayObject* b = sibling(bottomA);
            const double leftEdge = l ? itemLeft(*l) + std::abs(l->width()) : 0;
            const double rightEdge = r ? itemLeft(*r) : width;
            const double topEdge = t ? itemTop(*t) + std::abs(t->height()) : 0;
            const double bottomEdge = b ? itemTop(*b) : height;

            // A percentage is taken of the whole container, even with sibling anchors, and wins
            // over stretching.
            if (set(d->percentWidth())) {
                item->setWidth(std::max(0.0, width * d->percentWidth() / 100));
            } else if (set(d->left()) && set(d->right())) {
                item->setWidth(std::max(0.0, rightEdge - d->right() - (leftEdge + d->left())));
            }
            if (set(d->percentHeight())) {
                item->setHeight(std::max(0.0, height * d->percentHeight() / 100));
            } else if (set(d->top()) && set(d->bottom())) {
                item->setHeight(std::max(0.0, bottomEdge - d->bottom() - (topEdge + d->top())));
            }
            // Read after the resizing above, since right and centre placement depend on the final
            // size.
            const double w = itemWidth(*item), h = itemHeight(*item);
            // The leading edge wins over the trailing one, and that over the centre; with none of
            // them set the position on this axis is kept.
            if (set(d->left())) {
                setItemLeft(*item, leftEdge + d->left());
            } else if (set(d->right())) {
                setItemLeft(*item, rightEdge - d->right() - w);
            } else if (set(d->horizontalCenter())) {
                setItemLeft(*item, (width - w) / 2 + d->horizontalCenter());
            }
            if (set(d->top())) {
                setItemTop(*item, topEdge + d->top());
            } else if (set(d->bottom())) {
                setItemTop(*item, bottomEdge - d->bottom() - h);
            } else if (set(d->verticalCenter())) {
                setItemTop(*item, (height - h) / 2 + d->verticalCenter());
            }
            placed.insert(item);
            progress = true;
        }
        // The items left are waiting for one another. Lifting the wait lets the next pass place
        // them, so this is reached at most once per call.
        if (!progress) {
            KitReport::warning("Anchors between siblings form a cycle; they are measured from the container");
            ignoreSiblings = true;
        }
    }
    LayoutResult result;
    result.contentWidth = result.viewPortWidth = width;
    result.contentHeight = result.viewPortHeight = height;
    return result;
}

}  // namespace lumi::ui
