#pragma once

#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "platform/geom/Rectangle.h"
#include "platform/ui/Control.h"

namespace lumi {

// The layout files' stacking container: it measures its children, takes their size when it
// was given none, and places them in a row ("horizontal") or a column ("vertical") with a gap,
// paddings, an alignment along the row or column (also spreading the children: "flush" from
// edge to edge, "even" with half a space at the ends, "flat" with a whole one) and one across
// it. Direction "none" leaves the children where they stand and takes their bounding box.
//
// It is measured at every validation and places its children only when its size was marked
// invalid or the measurement changed its size; a change of direction, alignment, padding or
// skipInvisible alone therefore re-places them only when it also changes the size. Adding a
// child marks the size invalid; removing one marks nothing. Mirrored children (a negative
// scale) are placed by their positive size.
class LayoutGroup : public ui::Control {
public:
    static constexpr std::string_view DIRECTION_NONE = "none";
    static constexpr std::string_view DIRECTION_HORIZONTAL = "horizontal";
    static constexpr std::string_view DIRECTION_VERTICAL = "vertical";
    static constexpr std::string_view HALIGN_LEFT = "left";
    static constexpr std::string_view HALIGN_CENTER = "center";
    static constexpr std::string_view HALIGN_MIDDLE = "middle";
    static constexpr std::string_view HALIGN_RIGHT = "right";
    static constexpr std::string_view HALIGN_FLUSH = "flush";
    static constexpr std::string_view HALIGN_EVEN = "even";
    static constexpr std::string_view HALIGN_FLAT = "flat";
    static constexpr std::string_view HALIGN_NONE = "none";
    static constexpr std::string_view VALIGN_TOP = "top";
    static constexpr std::string_view VALIGN_CENTER = "center";
    static constexpr std::string_view VALIGN_MIDDLE = "middle";
    static constexpr std::string_view VALIGN_BOTTOM = "bottom";
    static constexpr std::string_view VALIGN_FLUSH = "flush";
    static constexpr std::string_view VALIGN_EVEN = "even";
    static constexpr std::string_view VALIGN_FLAT = "flat";
    static constexpr std::string_view VALIGN_NONE = "none";

    LayoutGroup();

    bool leaveChildrenAlone() const { return leaveChildrenAlone_; }
    void setLeaveChildrenAlone(bool on) { leaveChildrenAlone_ = on; }
    const std::string& direction() const { return direction_; }
    void setDirection(std::string direction);
    bool skipInvisible() const { return skipInvisible_; }
    void setSkipInvisible(bool on);
    double gap() const { return gap_; }
    void setGap(double gap);
    bool reverse() const { return reverse_; }
    void setReverse(bool on);
    double paddingTop() const { return paddingTop_; }
    double paddingRight() const { return paddingRight_; }
    double paddingBottom() const { return paddingBottom_; }
    double paddingLeft() const { return paddingLeft_; }
    void setPaddingTop(double v);
    void setPaddingRight(double v);
    void setPaddingBottom(double v);
    void setPaddingLeft(double v);
    // Reads the top padding; sets all four.
    double padding() const { return paddingTop_; }
    void setPadding(double v);
    const std::string& horizontalAlign() const { return horizontalAlign_; }
    void setHorizontalAlign(std::string align);
    const std::string& verticalAlign() const { return verticalAlign_; }
    void setVerticalAlign(std::string align);

    // The last measurement; not a number before the first.
    double contentWidth() const { return contentWidth_; }
    double contentHeight() const { return contentHeight_; }
    int numVisibleChildren() const { return numVisibleChildren_; }

    // The free inner area (inside the paddings, less the content along the direction), in
    // targetSpace (the group's own when it is the group, global when none), written into
    // `result` when given. Measures first when never measured.
    Rectangle getInnerBounds(const DisplayObject* targetSpace, Rectangle* result = nullptr);

    static ui::StyleClass& globalStyles();
    const ui::StyleClass& styleClass() const override { return globalStyles(); }

protected:
    void draw() override;
    // Returns whether the group's size changed.
    bool autoSizeIfNeeded();
    void doLayout();

private:
    bool counts(const DisplayObject& child) const { return !skipInvisible_ || child.visible(); }
    void setStyle(std::string& field, std::string value);
    void setStyle(double& field, double value);

    bool leaveChildrenAlone_ = false;
    std::string direction_{DIRECTION_NONE};
    bool skipInvisible_ = false;
    double gap_ = 0;
    bool reverse_ = false;
    double paddingTop_ = 0, paddingRight_ = 0, paddingBottom_ = 0, paddingLeft_ = 0;
    std::string horizontalAlign_{HALIGN_LEFT};
    std::string verticalAlign_{VALIGN_TOP};
    double contentWidth_ = std::numeric_limits<double>::quiet_NaN();
    double contentHeight_ = std::numeric_limits<double>::quiet_NaN();
    int numVisibleChildren_ = 0;
};

}  // namespace lumi
