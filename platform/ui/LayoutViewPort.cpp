/*
 * Lays out scrollable content against the size of the visible area and reports how large that
 * content is. Events from direct children and from the layout invalidate; draw() turns the view
 * size and the scrollable axes into bounds, lays out once, and repeats the pass with a fixed size
 * on each axis where the content turned out to fit. Resizes caused during draw() are ignored, so a
 * pass does not trigger the next.
 */
#include "platform/ui/LayoutViewPort.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Layout.h"
#include "platform/ui/LinearLayout.h"

namespace lumi::ui {

LayoutViewPort::LayoutViewPort() {
    // Listen to the view port itself; "added" and "removed" bubble from the children.
    addEventListener(Event::ADDED, [this](Event& e) {
        auto* child = e.targetAs<DisplayObject>();
        if (!child || child->parentPointer() != this) return;
        childResizes_[child] = child->addEventListener(Event::RESIZE, [this](Event&) {
            if (!layingOut_) invalidate(Invalidation::LAYOUT);
        });
        invalidate(Invalidation::LAYOUT);
    });
    addEventListener(Event::REMOVED, [this](Event& e) {
        auto* child = e.targetAs<DisplayObject>();
        if (!child || child->parentPointer() != this) return;
        childResizes_.erase(child);
        invalidate(Invalidation::LAYOUT);
    });
}

LayoutViewPort::~LayoutViewPort() = default;

void LayoutViewPort::setLayout(std::shared_ptr<Layout> layout) {
    if (refusesWrites() || layout == layout_) return;
    layoutChange_.disconnect();
    layout_ = std::move(layout);
    if (layout_) layoutChange_ = layout_->addEventListener(Event::CHANGE, [this](Event&) { invalidate(Invalidation::LAYOUT); });
    invalidate(Invalidation::LAYOUT);
}

void LayoutViewPort::draw() {
    layingOut_ = true;
    std::vector<DisplayObject*> items;
    for (const auto& child : children()) {
        if (auto* control = dynamic_cast<Control*>(child.get()); control && !control->includeInLayout()) continue;
        items.push_back(child.get());
    }
    const double viewW = visibleWidth(), viewH = visibleHeight();
    ViewPortBounds bounds;
    // Justified items take the view's size across the row, whatever they measured before.
    auto* linear = dynamic_cast<const LinearLayout*>(layout_.get());
    const bool justifyW = linear && linear->horizontalAlign() == HorizontalAlign::Justify;
    const bool justifyH = linear && linear->verticalAlign() == VerticalAlign::Justify;
    if (!std::isnan(viewW)) {
        bounds.minWidth = viewW;
        // An axis that cannot scroll is fixed to the view. Otherwise the view is just the minimum,
        // unless the items are justified along this axis.
        if (!canGrowHorizontally() || justifyW) bounds.explicitWidth = viewW;
    }
    if (!std::isnan(viewH)) {
        bounds.minHeight = viewH;
        if (!canGrowVertically() || justifyH) bounds.explicitHeight = viewH;
    }
    double w = 0, h = 0;
    if (layout_) {
        LayoutResult r = layout_->layout(items, bounds);
        // Content that fits the view along an axis is laid out to the view's size there (a
        // justified column as wide as the view).
        const bool fitsW = std::isnan(bounds.explicitWidth) && !std::isnan(viewW) && r.contentWidth <= viewW;
        const bool fitsH = std::isnan(bounds.explicitHeight) && !std::isnan(viewH) && r.contentHeight <= viewH;
        if (fitsW || fitsH) {
            if (fitsW) bounds.explicitWidth = viewW;
            if (fitsH) bounds.explicitHeight = viewH;
            // The second pass lets items align or justify within the full view. An axis that
            // overflows stays without an explicit size, so its content keeps its length.
            r = layout_->layout(items, bounds);
        }
        w = std::max(r.contentWidth, r.viewPortWidth);
        h = std::max(r.contentHeight, r.viewPortHeight);
    } else {
        for (DisplayObject* item : items) {
            w = std::max(w, Layout::itemLeft(*item) + Layout::itemWidth(*item));
            h = std::max(h, Layout::itemTop(*item) + Layout::itemHeight(*item));
        }
    }
    // Content 500 wide in a view of 300 gives 500 if the axis can grow and 300 if it cannot. A NaN
    // view size leaves the measured value alone.
    if (!std::isnan(viewW)) w = canGrowHorizontally() ? std::max(w, viewW) : viewW;
    if (!std::isnan(viewH)) h = canGrowVertically() ? std::max(h, viewH) : viewH;
    saveMeasurements(w, h);
    layingOut_ = false;
}

}  // namespace lumi::ui
