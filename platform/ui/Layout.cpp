/*
 * Gives layouts one way to measure and place items by their visible edges, whatever their pivot or
 * mirroring, by converting between an edge and the item's position.
 */
#include "platform/ui/Layout.h"

#include <cmath>

#include "platform/ui/Control.h"

namespace lumi::ui {
namespace {

// Where the item's own top left lies relative to its position, in the parent's units.
double pivotOffsetX(const DisplayObject& item) {
    const double sx = item.scaleX();
    // A pivot of 10 at scale 2 gives 20. At scale -1, width 100 and pivot 10 it gives -10 + 100 =
    // 90, as a mirrored item extends to the left of its position.
    return item.pivotX() * sx + (sx < 0 ? std::abs(item.width()) : 0);
}
double pivotOffsetY(const DisplayObject& item) {
    const double sy = item.scaleY();
    return item.pivotY() * sy + (sy < 0 ? std::abs(item.height()) : 0);
}

}  // namespace

void Layout::validateItem(DisplayObject& item) {
    if (auto* control = dynamic_cast<Control*>(&item)) control->validate();
}

double Layout::itemWidth(DisplayObject& item) {
    validateItem(item);
    return std::abs(item.width());
}

double Layout::itemHeight(DisplayObject& item) {
    validateItem(item);
    return std::abs(item.height());
}

// Reads the current width without validating, so measure a mirrored control with itemWidth first.
void Layout::setItemLeft(DisplayObject& item, double left) { item.setX(left + pivotOffsetX(item)); }
void Layout::setItemTop(DisplayObject& item, double top) { item.setY(top + pivotOffsetY(item)); }
double Layout::itemLeft(const DisplayObject& item) { return item.x() - pivotOffsetX(item); }
double Layout::itemTop(const DisplayObject& item) { return item.y() - pivotOffsetY(item); }

}  // namespace lumi::ui
