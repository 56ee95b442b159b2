#pragma once

#include <cmath>
#include <limits>
#include <string_view>

#include "platform/ui/Control.h"

namespace lumi::ui {

// The content of a scroller: a control as large as everything it holds, moved by the scroller
// so that the part its view shows lies in the view. The scroller tells it the room of the
// view (its content is laid out for that room: an axis that cannot scroll is laid out to the
// view's size, one that can may grow beyond it) and where the view stands now, so a list can
// make renderers only for what is seen.
class ScrollViewPort : public Control {
public:
    // The flag a change of the scroll position invalidates.
    static constexpr std::string_view SCROLL = "scroll";

    // NaN: no room given (a scroller without a size measures its content).
    double visibleWidth() const { return visibleWidth_; }
    double visibleHeight() const { return visibleHeight_; }
    void setVisibleSize(double width, double height);
    bool canGrowHorizontally() const { return growH_; }
    bool canGrowVertically() const { return growV_; }
    void setGrowth(bool horizontally, bool vertically);
    double horizontalScrollPosition() const { return scrollH_; }
    double verticalScrollPosition() const { return scrollV_; }
    void setScrollPosition(double horizontal, double vertical);

private:
    double visibleWidth_ = std::numeric_limits<double>::quiet_NaN();
    double visibleHeight_ = std::numeric_limits<double>::quiet_NaN();
    bool growH_ = true;
    bool growV_ = true;
    double scrollH_ = 0;
    double scrollV_ = 0;
};

}  // namespace lumi::ui
