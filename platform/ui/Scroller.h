#pragma once

#include <deque>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/event/ScopedConnection.h"
#include "platform/tween/Ease.h"
#include "platform/ui/Control.h"
#include "platform/ui/ScrollViewPort.h"

namespace lumi {
class TouchEvent;
}

namespace lumi::ui {

class ScrollBar;

// Whether the content scrolls along an axis: "auto" when it is larger than the view, "on"
// always (a drag bounces on elastic edges even when everything fits), "off" never.
enum class ScrollPolicy { Auto, On, Off };
// What the player scrolls with: touches on the content only, or also the scroll bars (in
// touch mode the bars only show where the view stands).
enum class ScrollInteractionMode { Touch, TouchAndScrollBars };
// None: no bars. Floating: bars over the edges of the content. Fixed: bars beside the view,
// which loses their room (a vertical bar its width, a horizontal bar its height).
enum class ScrollBarDisplayMode { None, Floating, Fixed };

// A control that shows part of larger content (its view port) and scrolls it by drags,
// throws, page snaps, scroll bars and animated scrolls, all on frame time.
//
// Positions: the scroll position is the content's point at the view's top left, from the
// minimum (0 unless forced, as a list that should not reach back to its first item sets it)
// to the maximum (content size - view size, never below the minimum). A position set in code
// is kept as given until the next validation, which brings it into the range (the range is
// only known once the content is laid out); drags, throws and animations keep to the range as
// known at each step. NaN and infinite positions, durations and page sizes are refused with a
// report and change nothing.
//
// Dragging: a touch that begins on the scroller (or on anything inside it, but not on its
// scroll bars) starts a drag once it has moved minimumDragDistance (default 10 stage points)
// along an axis that can scroll; from that point the content follows the finger, and the
// scroller claims the touch (ExclusiveTouch), so that a button under the finger drops it and
// never triggers. A touch that lands while the content is moving stops it and is claimed at
// once. Past an edge the content follows the finger at ELASTICITY of the overshoot when the
// edges are elastic, and not at all when they are not.
//
// Release: the release speed is the finger's mean speed from its earliest sample at most
// 100 ms older than its last one to the last one (samples: where the touch began and every
// move); a finger that rested more than 100 ms before its release throws nothing. Then, in
// this order: with snapToPages, the content moves to a page (the next one in the direction of
// the throw when the speed is at least PAGE_FLICK_SPEED points per millisecond, else the
// nearest) over pageThrowDuration; past an edge it returns to the edge over
// ELASTIC_SNAP_DURATION; else it is thrown as ThrowPhysics.h writes down, stopping at an edge.
//
// Pages: pageWidth and pageHeight (each the view's size unless set; 0 turns paging off on that
// axis) cut the positions from 0 into pages; the page index is the page nearest to the
// position, the page count the number of pages up to the maximum (the last may be short).
//
// Events (not bubbling): "scroll" on every change of the position, "scrollStart" when a drag,
// throw or animated scroll begins and "scrollComplete" once when it ends: after a release
// that moves nothing, at the end of the throw, snap or animation, and also when a new touch, a
// jump or another animation interrupts one. isScrolling is true in between. A scroller leaving
// the stage finishes its motion at once; a disposed one runs nothing of it any more.
class Scroller : public Control {
public:
    static constexpr std::string_view SCROLL = "scroll";
    static constexpr std::string_view SCROLL_START = "scrollStart";
    static constexpr std::string_view SCROLL_COMPLETE = "scrollComplete";

    static constexpr double DEFAULT_DECELERATION_RATE = 0.998;
    static constexpr double DEFAULT_MINIMUM_DRAG_DISTANCE = 10;
    static constexpr double DEFAULT_PAGE_THROW_DURATION = 0.5;
    static constexpr double ELASTICITY = 0.33;
    static constexpr double ELASTIC_SNAP_DURATION = 0.5;
    static constexpr double PAGE_FLICK_SPEED = 0.3;
    static constexpr double SPEED_WINDOW_MS = 100;

    using ScrollBarFactory = std::function<std::shared_ptr<ScrollBar>()>;

    explicit Scroller(std::shared_ptr<ScrollViewPort> viewPort = nullptr);
    ~Scroller() override;

    const std::shared_ptr<ScrollViewPort>& viewPort() const { return viewPort_; }

    ScrollPolicy horizontalScrollPolicy() const { return hPolicy_; }
    void setHorizontalScrollPolicy(ScrollPolicy policy);
    ScrollPolicy verticalScrollPolicy() const { return vPolicy_; }
    void setVerticalScrollPolicy(ScrollPolicy policy);
    ScrollInteractionMode interactionMode() const { return interactionMode_; }
    void setInteractionMode(ScrollInteractionMode mode);
    ScrollBarDisplayMode scrollBarDisplayMode() const { return barMode_; }
    void setScrollBarDisplayMode(ScrollBarDisplayMode mode);
    bool clipContent() const { return clipContent_; }
    void setClipContent(bool on);
    bool hasElasticEdges() const { return elasticEdges_; }
    void setHasElasticEdges(bool on);
    // The share of the throw speed kept per millisecond, 0 < rate < 1.
    double decelerationRate() const { return decelerationRate_; }
    void setDecelerationRate(double rate);
    // The curve of throws and animated scrolls; unset, throws follow ThrowPhysics and other
    // animations ease out (cubic).
    const std::optional<Ease>& throwEase() const { return throwEase_; }
    void setThrowEase(Ease ease);
    void resetThrowEase();
    double minimumDragDistance() const { return minimumDragDistance_; }
    void setMinimumDragDistance(double points);

    bool snapToPages() const { return snapToPages_; }
    void setSnapToPages(bool on);
    // The page size in use: the one set, else the view's.
    double pageWidth() const;
    double pageHeight() const;
    void setPageWidth(double width);
    void setPageHeight(double height);
    // Seconds of the default page animation (page snaps, and page scrolls without a duration).
    double pageThrowDuration() const { return pageThrowDuration_; }
    void setPageThrowDuration(double seconds);

    double horizontalScrollPosition() const { return hPos_; }
    double verticalScrollPosition() const { return vPos_; }
    // Jumps at once (stopping any motion).
    void setHorizontalScrollPosition(double position);
    void setVerticalScrollPosition(double position);
    double minHorizontalScrollPosition() const;
    double maxHorizontalScrollPosition() const;
    double minVerticalScrollPosition() const;
    double maxVerticalScrollPosition() const;
    // A forced minimum; clear...() goes back to 0.
    void setMinHorizontalScrollPosition(double position);
    void clearMinHorizontalScrollPosition();
    void setMinVerticalScrollPosition(double position);
    void clearMinVerticalScrollPosition();

    int horizontalPageIndex() const;
    int verticalPageIndex() const;
    int horizontalPageCount() const;
    int verticalPageCount() const;

    // Moves to the position over `duration` seconds (0 jumps; none takes pageThrowDuration).
    void scrollToPosition(double horizontal, double vertical, std::optional<double> duration = std::nullopt);
    // Moves to the pages, each clamped to the pages there are (a negative index to 0); an axis
    // without paging keeps its position. Asked before the scroller was first laid out (the
    // pages are not known yet), the move waits for its first validation.
    void scrollToPageIndex(int horizontal, int vertical, std::optional<double> duration = std::nullopt);
    // Ends any motion where it stands (with its "scrollComplete").
    void stopScrolling();
    bool isScrolling() const { return scrolling_; }

    // Functions that make the scroll bars (none: the kit's plain bars).
    const ScrollBarFactory& horizontalScrollBarFactory() const { return hBarFactory_; }
    void setHorizontalScrollBarFactory(ScrollBarFactory factory);
    const ScrollBarFactory& verticalScrollBarFactory() const { return vBarFactory_; }
    void setVerticalScrollBarFactory(ScrollBarFactory factory);
    const std::shared_ptr<ScrollBar>& horizontalScrollBar() const { return hBar_; }
    const std::shared_ptr<ScrollBar>& verticalScrollBar() const { return vBar_; }

    // The view: the scroller's room less that of fixed bars.
    double viewWidth() const { return viewW_; }
    double viewHeight() const { return viewH_; }

    // The content where it is hit, else the scroller itself within its rectangle.
    std::shared_ptr<DisplayObject> hitTest(const Point& local) override;
    void dispose() override;

    static StyleClass& globalStyles();
    const StyleClass& styleClass() const override { return globalStyles(); }

protected:
    void draw() override;
    // The view port and the scroll bars, and whatever the scroller is adding of its own now:
    // a container that hands its other children to its view port leaves these alone.
    bool isOwnPart(const DisplayObject* child) const;

private:
    struct Axis {
        double from = 0;
        double to = 0;
        double durationMs = 0;
        bool decay = false;  // follows ThrowPhysics
        bool moving() const { return durationMs > 0 && from != to; }
    };
    struct Motion {
        Axis h;
        Axis v;
        bool clampTargets = false;
        double elapsedMs = 0;
    };
    struct PageRequest {
        int h;
        int v;
        std::optional<double> duration;
    };
    struct Sample {
        double t;  // milliseconds
        double x;
        double y;
    };

    bool canScrollH() const;
    bool canScrollV() const;
    bool wantsBar(ScrollPolicy policy, bool overflows) const;
    void refreshBars();
    std::shared_ptr<ScrollBar> makeBar(const ScrollBarFactory& factory, bool horizontal);
    void applyPosition(double h, double v);
    void informViewPort();
    void updateBars();
    double clampH(double h) const;
    double clampV(double v) const;
    bool acceptFinite(double value, const char* what) const;

    void onTouch(TouchEvent& event);
    void goToPages(int horizontal, int vertical, std::optional<double> duration);
    void dragTo(double x, double y);
    void release(double timeMs);
    void settle(double speedH, double speedV);
    void dropTouch();
    void onClaim(int touchId);
    void onRemovedFromStage();

    void startMotion(Motion motion);
    void onFrame(double seconds);
    void finishMotion();
    void beginScrolling();
    void completeScrolling();
    double ease(const Axis& axis, double elapsedMs) const;
    Axis pageAxis(double position, double speed, double pageSize, int pageCount, double lo, double hi) const;
    Axis throwAxis(double position, double speed, double lo, double hi) const;

    std::shared_ptr<ScrollViewPort> viewPort_;
    ScrollPolicy hPolicy_ = ScrollPolicy::Auto;
    ScrollPolicy vPolicy_ = ScrollPolicy::Auto;
    ScrollInteractionMode interactionMode_ = ScrollInteractionMode::Touch;
    ScrollBarDisplayMode barMode_ = ScrollBarDisplayMode::Floating;
    bool clipContent_ = true;
    bool elasticEdges_ = true;
    double decelerationRate_ = DEFAULT_DECELERATION_RATE;
    std::optional<Ease> throwEase_;
    double minimumDragDistance_ = DEFAULT_MINIMUM_DRAG_DISTANCE;
    bool snapToPages_ = false;
    double explicitPageW_ = std::numeric_limits<double>::quiet_NaN();
    double explicitPageH_ = std::numeric_limits<double>::quiet_NaN();
    double pageThrowDuration_ = DEFAULT_PAGE_THROW_DURATION;

    double hPos_ = 0;
    double vPos_ = 0;
    std::optional<double> forcedMinH_;
    std::optional<double> forcedMinV_;
    double maxH_ = 0;
    double maxV_ = 0;
    double viewW_ = 0;
    double viewH_ = 0;
    double contentW_ = 0;
    double contentH_ = 0;

    ScrollBarFactory hBarFactory_;
    ScrollBarFactory vBarFactory_;
    std::shared_ptr<ScrollBar> hBar_;
    std::shared_ptr<ScrollBar> vBar_;
    ScopedConnection hBarChange_;
    ScopedConnection vBarChange_;
    bool barsStale_ = true;
    bool updatingBars_ = false;
    bool addingPart_ = false;

    int touchId_ = -1;
    bool dragging_ = false;
    bool dragH_ = false;
    bool dragV_ = false;
    double touchStartX_ = 0, touchStartY_ = 0;
    double dragStartH_ = 0, dragStartV_ = 0;
    std::deque<Sample> samples_;
    ScopedConnection claims_;

    std::optional<PageRequest> pageRequest_;
    std::optional<Motion> motion_;
    ScopedConnection frame_;
    bool scrolling_ = false;
};

}  // namespace lumi::ui
