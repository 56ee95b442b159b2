#pragma once

#include <limits>
#include <vector>

#include "platform/event/EventDispatcher.h"

namespace lumi {
class DisplayObject;
}

namespace lumi::ui {

// The room a layout is given: an explicit size (NaN: none, the layout measures) within limits.
struct ViewPortBounds {
    double explicitWidth = std::numeric_limits<double>::quiet_NaN();
    double explicitHeight = std::numeric_limits<double>::quiet_NaN();
    double minWidth = 0;
    double minHeight = 0;
    double maxWidth = std::numeric_limits<double>::infinity();
    double maxHeight = std::numeric_limits<double>::infinity();
};

// What a layout took: the size of the content it placed and the view port it filled.
struct LayoutResult {
    double contentWidth = 0;
    double contentHeight = 0;
    double viewPortWidth = 0;
    double viewPortHeight = 0;
};

// Places a container's children. A change of a setting dispatches "change", and the container
// lays its children out again. Controls among the items are validated before they are
// measured, so their measured sizes count; a mirrored item (negative scale) takes the room of
// its size without the sign, and pivots are honoured (an item's left edge goes where the
// layout puts it).
class Layout : public EventDispatcher {
public:
    ~Layout() override = default;
    virtual LayoutResult layout(const std::vector<DisplayObject*>& items, const ViewPortBounds& bounds) = 0;

    // Helpers for layouts: the item's size without sign (after validating a control), and its
    // left and top edges in its parent.
    static double itemWidth(DisplayObject& item);
    static double itemHeight(DisplayObject& item);
    static void setItemLeft(DisplayObject& item, double left);
    static void setItemTop(DisplayObject& item, double top);
    static double itemLeft(const DisplayObject& item);
    static double itemTop(const DisplayObject& item);
    static void validateItem(DisplayObject& item);

protected:
    void changed() { dispatchEventWith(Event::CHANGE); }
};

}  // namespace lumi::ui
