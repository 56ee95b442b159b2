#pragma once

#include <cmath>
#include <limits>

#include "platform/ui/Align.h"
#include "platform/ui/Layout.h"

namespace lumi::ui {

// The common part of HorizontalLayout and VerticalLayout: children in a row or a column with a
// gap between them, paddings inside the container's edges, an alignment on each axis (along
// the main axis it moves the whole row when the container is larger than the content; across
// it, each child within the room; justify stretches across), and the size of a typical item
// for lists that lay out only what they show (NaN: none given).
class LinearLayout : public Layout {
public:
    double gap() const { return gap_; }
    void setGap(double v) { set(gap_, v); }
    double paddingTop() const { return paddingTop_; }
    double paddingRight() const { return paddingRight_; }
    double paddingBottom() const { return paddingBottom_; }
    double paddingLeft() const { return paddingLeft_; }
    void setPaddingTop(double v) { set(paddingTop_, v); }
    void setPaddingRight(double v) { set(paddingRight_, v); }
    void setPaddingBottom(double v) { set(paddingBottom_, v); }
    void setPaddingLeft(double v) { set(paddingLeft_, v); }
    // All four; reads the top padding.
    double padding() const { return paddingTop_; }
    void setPadding(double v);
    HorizontalAlign horizontalAlign() const { return horizontalAlign_; }
    void setHorizontalAlign(HorizontalAlign a);
    VerticalAlign verticalAlign() const { return verticalAlign_; }
    void setVerticalAlign(VerticalAlign a);
    double typicalItemWidth() const { return typicalItemWidth_; }
    double typicalItemHeight() const { return typicalItemHeight_; }
    void setTypicalItemWidth(double v) { set(typicalItemWidth_, v); }
    void setTypicalItemHeight(double v) { set(typicalItemHeight_, v); }
    bool useVirtualLayout() const { return useVirtualLayout_; }
    void setUseVirtualLayout(bool on);

    LayoutResult layout(const std::vector<DisplayObject*>& items, const ViewPortBounds& bounds) override;

protected:
    explicit LinearLayout(bool vertical) : vertical_(vertical) {}

private:
    void set(double& field, double v);

    bool vertical_;
    double gap_ = 0;
    double paddingTop_ = 0, paddingRight_ = 0, paddingBottom_ = 0, paddingLeft_ = 0;
    HorizontalAlign horizontalAlign_ = HorizontalAlign::Left;
    VerticalAlign verticalAlign_ = VerticalAlign::Top;
    double typicalItemWidth_ = std::numeric_limits<double>::quiet_NaN();
    double typicalItemHeight_ = std::numeric_limits<double>::quiet_NaN();
    bool useVirtualLayout_ = false;
};

// Children side by side from the left.
class HorizontalLayout : public LinearLayout {
public:
    HorizontalLayout() : LinearLayout(false) {}
};

// Children one below the other from the top.
class VerticalLayout : public LinearLayout {
public:
    VerticalLayout() : LinearLayout(true) {}
};

}  // namespace lumi::ui
