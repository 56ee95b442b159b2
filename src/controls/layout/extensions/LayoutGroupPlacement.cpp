// Measuring the children, placing them, and the free inner area.
#include <algorithm>
#include <cmath>
#include <limits>

#include "controls/layout/extensions/LayoutGroup.h"

namespace lumi {
namespace {

// What placing uses of a child: its scaled size as positive numbers, and its pivot scaled.
struct Extent {
    // The pivots keep the sign of the scale: a pivot of 100 at scale -1 gives -100.
    double w, h, px, py;
};

Extent extentOf(const DisplayObject& child) {
    return {std::abs(child.width()), std::abs(child.height()), child.pivotX() * child.scaleX(),
            child.pivotY() * child.scaleY()};
}

bool isCentre(const std::string& align) { return align == "center" || align == "middle"; }

// Where the first child starts along the direction, and the space between children.
struct MainAxis {
    double position = 0;
    double spacing = 0;
};

// `start` is the leading alignment ("top" or "left"), `end` the trailing one; `bothPaddings`
// makes the trailing alignment leave both paddings (as the row does).
MainAxis mainAxis(const std::string& align, bool hasSize, double size, double content, double lead, double trail,
                  int count, double gap, std::string_view start, std::string_view end, bool bothPaddings) {
    MainAxis axis{0, gap};
    if (hasSize) {
        // Space left to share out. For "flush" and "even" the content was measured without gaps,
        // so the computed spacing replaces the gap instead of adding to it.
        const double free = size - lead - trail - content;
        if (isCentre(align)) {
            // Centres in the full size, whatever the paddings: content 100 in 200 starts at 50.
            axis.position = (size - content) / 2;
        } else if (align == end) {
            axis.position = bothPaddings ? size - lead - trail - content : size - content - trail;
        } else if (align == "flush") {
            // Three children of 60 in 300 with paddings of 10 leave 100, so the spacing is 50 and
            // they start at 10, 120 and 230. A single child divides by zero, but it is placed at
            // the padding and the spacing is only added after it.
            axis.spacing = free / (count - 1);
            axis.position = lead;
        } else if (align == "even") {
            // With 120 free and three children the spacing is 40, and the first starts 20 after
            // the padding.
            axis.spacing = free / count;
            axis.position = lead + axis.spacing / 2;
        } else if (align == "flat") {
            axis.spacing = free / (count + 1);
            axis.position = lead + axis.spacing;
        }
    }
    // Stands outside the size test because a group sized by its content must also start after its
    // leading padding.
    if (align == start) axis.position = lead;
    return axis;
}

// The cross-axis place of a child: none for an alignment that leaves it where it is.
std::optional<double> crossPlace(const std::string& align, double room, double lead, double trail, double size,
                                 double pivot, double scale, std::string_view start, std::string_view end) {
    double at;
    if (align == start) {
        at = lead + pivot;
    } else if (isCentre(align)) {
        // Centres between the paddings, unlike the main axis: room 200, paddings 10 and 30 and
        // size 40 give 10 + 120 / 2 = 70, before the pivot.
        at = lead + pivot + (room - lead - trail - size) / 2;
    } else if (align == end) {
        at = room + pivot - size - trail;
    } else {
        return std::nullopt;
    }
    // A mirrored child extends backwards from its origin, so its size is added to bring it back
    // into place. With width 100, pivot 100, scale -1 and padding 10, 10 - 100 + 100 puts x at 10,
    // and the child covers 10 to 110.
    return scale < 0 ? at + size : at;
}

}  // namespace

// Gathers sums, maxima and a bounding box in one pass, then picks those that the direction needs.
// The content size and count are stored for doLayout() and getInnerBounds(), so this has to run
// before either uses them.
bool LayoutGroup::autoSizeIfNeeded() {
    double newWidth = hasExplicitWidth() ? explicitWidth() : 0;
    double newHeight = hasExplicitHeight() ? explicitHeight() : 0;
    contentWidth_ = 0;
    contentHeight_ = 0;
    double sumW = 0, sumH = 0, maxW = 0, maxH = 0;
    // Inverted infinities let the first counted child set every edge; they are read only when the
    // count is above zero.
    double left = std::numeric_limits<double>::infinity(), top = left;
    double right = -left, bottom = -left;
    int count = 0;
    for (const auto& child : children()) {
        if (!counts(*child)) continue;
        // A control must settle its own size first, or the sums would use its old width and
        // height.
        if (auto* control = dynamic_cast<ui::Control*>(child.get())) control->validate();
        const Extent e = extentOf(*child);
        sumW += e.w;
        sumH += e.h;
        maxW = std::max(maxW, e.w);
        maxH = std::max(maxH, e.h);
        left = std::min(left, child->x() - e.px);
        right = std::max(right, child->x() + e.w - e.px);
        top = std::min(top, child->y() - e.py);
        bottom = std::max(bottom, child->y() + e.h - e.py);
        ++count;
    }
    if (count > 0) {
        const double gaps = gap_ * (count - 1);
        if (direction_ == DIRECTION_HORIZONTAL) {
            // These alignments work out their own spacing in mainAxis(), so the gap is left out
            // here. Otherwise three children of 50 with gap 10 measure 170.
            const bool spread = horizontalAlign_ == HALIGN_FLUSH || horizontalAlign_ == HALIGN_EVEN;
            contentWidth_ = spread ? sumW : sumW + gaps;
            contentHeight_ = maxH;
        } else if (direction_ == DIRECTION_VERTICAL) {
            const bool spread = verticalAlign_ == VALIGN_FLUSH || verticalAlign_ == VALIGN_EVEN;
            contentHeight_ = spread ? sumH : sumH + gaps;
            contentWidth_ = maxW;
        } else {
            // Only the extent counts, not the offset: children covering 40 to 100 give a width of
            // 60.
            contentWidth_ = right - left;
            contentHeight_ = bottom - top;
        }
        // An explicit size wins, but the content size is still recorded, since alignment needs the
        // difference between them.
        if (!hasExplicitWidth()) newWidth = contentWidth_;
        if (!hasExplicitHeight()) newHeight = contentHeight_;
    }
    numVisibleChildren_ = count;
    // Also reached with no counted children, so an empty group without an explicit size measures
    // just its paddings.
    if (!hasExplicitWidth()) newWidth += paddingLeft_ + paddingRight_;
    if (!hasExplicitHeight()) newHeight += paddingTop_ + paddingBottom_;
    return saveMeasurements(newWidth, newHeight);
}

void LayoutGroup::doLayout() {
    if (leaveChildrenAlone_ || direction_ == DIRECTION_NONE) return;
    const bool vertical = direction_ == DIRECTION_VERTICAL;
    const int n = numVisibleChildren_;
    const MainAxis axis =
        vertical ? mainAxis(verticalAlign_, hasExplicitHeight(), actualHeight(), contentHeight_, paddingTop_,
                            paddingBottom_, n, gap_, VALIGN_TOP, VALIGN_BOTTOM, false)
                 : mainAxis(horizontalAlign_, hasExplicitWidth(), actualWidth(), contentWidth_, paddingLeft_,
                            paddingRight_, n, gap_, HALIGN_LEFT, HALIGN_RIGHT, true);
    double position = axis.position;
    const auto& kids = children();
    const int count = static_cast<int>(kids.size());
    for (int k = 0; k < count; ++k) {
        // Only the walking order turns round, not the alignment: with "left", the last child takes
        // the leftmost place.
        DisplayObject& child = *kids[static_cast<std::size_t>(reverse_ ? count - 1 - k : k)];
        // The same test as in measuring, so that the children placed match the count the spacing
        // was divided by.
        if (!counts(child)) continue;
        const Extent e = extentOf(child);
        if (vertical) {
            if (auto x = crossPlace(horizontalAlign_, actualWidth(), paddingLeft_, paddingRight_, e.w, e.px,
                                    child.scaleX(), HALIGN_LEFT, HALIGN_RIGHT))
                child.setX(*x);
            // The position is the child's visible top edge; the pivot and, when mirrored, the
            // height convert it to the y that puts the edge there.
            child.setY(position + (child.scaleY() < 0 ? e.h : 0) + e.py);
            position += e.h + axis.spacing;
        } else {
            if (auto y = crossPlace(verticalAlign_, actualHeight(), paddingTop_, paddingBottom_, e.h, e.py,
                                    child.scaleY(), VALIGN_TOP, VALIGN_BOTTOM))
                child.setY(*y);
            child.setX(position + (child.scaleX() < 0 ? e.w : 0) + e.px);
            position += e.w + axis.spacing;
        }
    }
}

Rectangle LayoutGroup::getInnerBounds(const DisplayObject* targetSpace, Rectangle* result) {
    // The content size starts as NaN and measuring replaces it with numbers, so this happens only
    // before the first measurement.
    if (std::isnan(contentWidth_) || std::isnan(contentHeight_)) autoSizeIfNeeded();
    // Content is taken off along the stacking direction only; "none" takes off nothing.
    const double dx = direction_ == DIRECTION_HORIZONTAL ? contentWidth_ : 0;
    const double dy = direction_ == DIRECTION_VERTICAL ? contentHeight_ : 0;
    const double x1 = paddingLeft_, y1 = paddingTop_;
    // A row 200 wide with paddings of 10 and content of 150 leaves x from 10 to 40. Content larger
    // than the room makes the width negative in the group's own space.
    const double x2 = actualWidth() - paddingRight_ - dx, y2 = actualHeight() - paddingBottom_ - dy;
    Rectangle area{x1, y1, x2 - x1, y2 - y1};
    if (targetSpace != this) {
        const Matrix toTarget = transformationMatrixTo(targetSpace);
        double minX = std::numeric_limits<double>::infinity(), minY = minX, maxX = -minX, maxY = -minX;
        // All four corners are transformed because a rotation can make any of them the outermost;
        // the result is the upright box around them.
        for (const Point corner : {Point{x1, y1}, Point{x2, y1}, Point{x1, y2}, Point{x2, y2}}) {
            const Point p = toTarget.transform(corner);
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y);
            maxY = std::max(maxY, p.y);
        }
        area = Rectangle{minX, minY, maxX - minX, maxY - minY};
    }
    if (result) *result = area;
    return area;
}

}  // namespace lumi
