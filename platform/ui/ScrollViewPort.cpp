/*
 * Holds what a scroller tells its content about the view. A setter given what is already stored
 * does nothing, and each invalidates its own flag, so drawing can tell a scroll from a new layout.
 */
#include "platform/ui/ScrollViewPort.h"

namespace lumi::ui {
namespace {

// NaN is unequal to itself, so without this an unset size would invalidate at every call.
bool same(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

}  // namespace

void ScrollViewPort::setVisibleSize(double width, double height) {
    if (refusesWrites() || (same(width, visibleWidth_) && same(height, visibleHeight_))) return;
    visibleWidth_ = width;
    visibleHeight_ = height;
    invalidate(Invalidation::SIZE);
}

void ScrollViewPort::setGrowth(bool horizontally, bool vertically) {
    if (refusesWrites() || (horizontally == growH_ && vertically == growV_)) return;
    growH_ = horizontally;
    growV_ = vertically;
    invalidate(Invalidation::LAYOUT);
}

void ScrollViewPort::setScrollPosition(double horizontal, double vertical) {
    if (refusesWrites() || (horizontal == scrollH_ && vertical == scrollV_)) return;
    scrollH_ = horizontal;
    scrollV_ = vertical;
    invalidate(SCROLL);
}

}  // namespace lumi::ui
