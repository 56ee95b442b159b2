#pragma once

#include <cmath>
#include <limits>
#include <memory>

#include "platform/ui/LayoutData.h"

namespace lumi {
class DisplayObject;
}

namespace lumi::ui {

// Where an anchor layout puts a child: distances from the container's edges (NaN: not
// anchored there), each optionally measured from a sibling instead (top from the sibling's
// bottom edge, right from its left edge, bottom from its top edge, left from its right edge);
// offsets of the centre from the container's centre; sizes as percentages of the container.
// Anchored on two opposite edges, the child is stretched between them.
class AnchorLayoutData : public LayoutData {
public:
    static constexpr double NONE = std::numeric_limits<double>::quiet_NaN();

    AnchorLayoutData() = default;
    AnchorLayoutData(double top, double right, double bottom, double left)
        : top_(top), right_(right), bottom_(bottom), left_(left) {}

    double top() const { return top_; }
    double right() const { return right_; }
    double bottom() const { return bottom_; }
    double left() const { return left_; }
    double horizontalCenter() const { return horizontalCenter_; }
    double verticalCenter() const { return verticalCenter_; }
    double percentWidth() const { return percentWidth_; }
    double percentHeight() const { return percentHeight_; }
    void setTop(double v) { set(top_, v); }
    void setRight(double v) { set(right_, v); }
    void setBottom(double v) { set(bottom_, v); }
    void setLeft(double v) { set(left_, v); }
    void setHorizontalCenter(double v) { set(horizontalCenter_, v); }
    void setVerticalCenter(double v) { set(verticalCenter_, v); }
    void setPercentWidth(double v) { set(percentWidth_, v); }
    void setPercentHeight(double v) { set(percentHeight_, v); }

    // The siblings the edges are measured from (none: the container's edges); held weakly.
    std::shared_ptr<DisplayObject> topAnchor() const { return topAnchor_.lock(); }
    std::shared_ptr<DisplayObject> rightAnchor() const { return rightAnchor_.lock(); }
    std::shared_ptr<DisplayObject> bottomAnchor() const { return bottomAnchor_.lock(); }
    std::shared_ptr<DisplayObject> leftAnchor() const { return leftAnchor_.lock(); }
    void setTopAnchor(const std::shared_ptr<DisplayObject>& o) { setAnchor(topAnchor_, o); }
    void setRightAnchor(const std::shared_ptr<DisplayObject>& o) { setAnchor(rightAnchor_, o); }
    void setBottomAnchor(const std::shared_ptr<DisplayObject>& o) { setAnchor(bottomAnchor_, o); }
    void setLeftAnchor(const std::shared_ptr<DisplayObject>& o) { setAnchor(leftAnchor_, o); }

private:
    void set(double& field, double v) {
        if (field == v || (std::isnan(field) && std::isnan(v))) return;
        field = v;
        changed();
    }
    void setAnchor(std::weak_ptr<DisplayObject>& field, const std::shared_ptr<DisplayObject>& o) {
        if (field.lock() == o) return;
        field = o;
        changed();
    }

    double top_ = NONE, right_ = NONE, bottom_ = NONE, left_ = NONE;
    double horizontalCenter_ = NONE, verticalCenter_ = NONE;
    double percentWidth_ = NONE, percentHeight_ = NONE;
    std::weak_ptr<DisplayObject> topAnchor_, rightAnchor_, bottomAnchor_, leftAnchor_;
};

}  // namespace lumi::ui
