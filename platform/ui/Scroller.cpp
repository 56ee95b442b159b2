/*
 * Moves a view port's content behind a view by finger, by timed motion and by scroll bar. draw
 * measures the content, settles which bars show and derives the range; every new position then
 * goes through applyPosition. A touch is only tracked until it has moved far enough and is
 * claimed; on release settle picks a page, a throw or a return to the edge for each axis, and
 * onFrame plays it. Listeners run in the middle of these steps and may stop, restart or dispose
 * the scroller, so state is checked again after an event.
 */
#include "platform/ui/Scroller.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "platform/display/EnterFrameEvent.h"
#include "platform/display/Stage.h"
#include "platform/display/TouchEvent.h"
#include "platform/error/UncaughtErrors.h"
#include "platform/ui/ExclusiveTouch.h"
#include "platform/ui/KitReport.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/ThrowPhysics.h"

namespace lumi::ui {
namespace {

// Tolerances: frame times are sums of fractions, and a page position a product.
constexpr double TIME_EPSILON_MS = 1e-6;
constexpr double PAGE_EPSILON = 1e-9;

// Fast at first, slow at the end: at half the time, 1 - 0.5 * 0.5 * 0.5 = 0.875 of the way is
// done.
double easeOutCubic(double p) {
    const double q = 1 - p;
    return 1 - q * q * q;
}

// Counts the page at 0 and one for each started page up to the maximum: pages of 100 and a maximum
// of 250 give ceil(2.5) + 1 = 4, the last one cut short. The epsilon keeps a quotient of
// 3.0000000001 from adding a page, and the cap keeps the cast within int.
int pagesUpTo(double pageSize, double maximum) {
    if (!(pageSize > 0) || !(maximum > 0)) return 1;
    const double pages = std::ceil(maximum / pageSize - PAGE_EPSILON) + 1;
    return pages > 1e9 ? 1000000000 : static_cast<int>(pages);
}

// The nearest page, so 130 with pages of 100 is page 1. Positions pulled past an edge are held to
// the first or last page; the count is at least 1, which keeps the clamp's bounds in order.
int pageAt(double position, double pageSize, int count) {
    if (!(pageSize > 0)) return 0;
    const double index = std::round(position / pageSize);
    return static_cast<int>(std::clamp(index, 0.0, static_cast<double>(count - 1)));
}

}  // namespace

StyleClass& Scroller::globalStyles() {
    static StyleClass styles("Scroller", nullptr);
    return styles;
}

Scroller::Scroller(std::shared_ptr<ScrollViewPort> viewPort) : viewPort_(std::move(viewPort)) {
    if (!viewPort_) viewPort_ = std::make_shared<ScrollViewPort>();
    addChild(viewPort_);
    // Both listen to the scroller itself, so they die with it.
    addEventListener<TouchEvent>(TouchEvent::TOUCH, [this](TouchEvent& e) { onTouch(e); });
    addEventListener(Event::REMOVED_FROM_STAGE, [this](Event&) { onRemovedFromStage(); });
}

Scroller::~Scroller() = default;

// A NaN must not be stored: std::clamp passes it through and it is unequal to itself, so
// applyPosition would see a change at every call.
bool Scroller::acceptFinite(double value, const char* what) const {
    if (std::isfinite(value)) return true;
    std::ostringstream message;
    message << "A scroller's " << what << " must be a finite number; " << value << " is refused";
    KitReport::warning(message.str());
    return false;
}

void Scroller::setHorizontalScrollPolicy(ScrollPolicy policy) {
    if (refusesWrites() || policy == hPolicy_) return;
    hPolicy_ = policy;
    barsStale_ = true;
    invalidate(Invalidation::SKIN);
}

void Scroller::setVerticalScrollPolicy(ScrollPolicy policy) {
    if (refusesWrites() || policy == vPolicy_) return;
    vPolicy_ = policy;
    barsStale_ = true;
    invalidate(Invalidation::SKIN);
}

// The bars that exist are switched in place, without a rebuild; refreshBars applies the mode to
// those made later.
void Scroller::setInteractionMode(ScrollInteractionMode mode) {
    if (refusesWrites() || mode == interactionMode_) return;
    interactionMode_ = mode;
    const bool interactive = mode == ScrollInteractionMode::TouchAndScrollBars;
    if (hBar_) hBar_->setTouchable(interactive);
    if (vBar_) vBar_->setTouchable(interactive);
}

void Scroller::setScrollBarDisplayMode(ScrollBarDisplayMode mode) {
    if (refusesWrites() || mode == barMode_) return;
    barMode_ = mode;
    barsStale_ = true;
    invalidate(Invalidation::SKIN);
}

void Scroller::setClipContent(bool on) {
    if (refusesWrites() || on == clipContent_) return;
    clipContent_ = on;
    invalidate(Invalidation::SIZE);
}

void Scroller::setHasElasticEdges(bool on) {
    if (refusesWrites()) return;
    elasticEdges_ = on;
}

void Scroller::setDecelerationRate(double rate) {
    if (refusesWrites()) return;
    // Written as a negation so that NaN, which fails both comparisons, is refused too.
    if (!(rate > 0 && rate < 1)) {
        std::ostringstream message;
        message << "A deceleration rate lies between 0 and 1 (the share of the speed kept per millisecond); " << rate
                << " is refused";
        KitReport::warning(message.str());
        return;
    }
    decelerationRate_ = rate;
}

// Replaces the curve of every motion, page turns and animated scrolls included, but not its
// duration; ease asks for it before anything else.
void Scroller::setThrowEase(Ease ease) {
    if (refusesWrites()) return;
    throwEase_ = ease;
}

void Scroller::resetThrowEase() { throwEase_.reset(); }

void Scroller::setMinimumDragDistance(double points) {
    if (refusesWrites() || !acceptFinite(points, "minimum drag distance")) return;
    minimumDragDistance_ = std::max(0.0, points);
}

void Scroller::setSnapToPages(bool on) {
    if (refusesWrites()) return;
    snapToPages_ = on;
}

double Scroller::pageWidth() const { return std::isnan(explicitPageW_) ? viewW_ : explicitPageW_; }
double Scroller::pageHeight() const { return std::isnan(explicitPageH_) ? viewH_ : explicitPageH_; }

void Scroller::setPageWidth(double width) {
    if (refusesWrites() || !acceptFinite(width, "page width")) return;
    // A width of 0 switches paging off for the axis: the page count is 1, goToPages leaves the
    // position alone and settle throws freely.
    explicitPageW_ = std::max(0.0, width);
    invalidate(Invalidation::LAYOUT);
}

void Scroller::setPageHeight(double height) {
    if (refusesWrites() || !acceptFinite(height, "page height")) return;
    explicitPageH_ = std::max(0.0, height);
    invalidate(Invalidation::LAYOUT);
}

void Scroller::setPageThrowDuration(double seconds) {
    if (refusesWrites() || !acceptFinite(seconds, "page animation duration")) return;
    pageThrowDuration_ = std::max(0.0, seconds);
}

double Scroller::minHorizontalScrollPosition() const { return forcedMinH_.value_or(0); }
// Never below the minimum, which clampH relies on. With a forced minimum of 50 and content that
// fits, both ends are 50 and the content rests there.
double Scroller::maxHorizontalScrollPosition() const { return std::max(minHorizontalScrollPosition(), maxH_); }
double Scroller::minVerticalScrollPosition() const { return forcedMinV_.value_or(0); }
double Scroller::maxVerticalScrollPosition() const { return std::max(minVerticalScrollPosition(), maxV_); }

void Scroller::setMinHorizontalScrollPosition(double position) {
    if (refusesWrites() || !acceptFinite(position, "minimum scroll position")) return;
    forcedMinH_ = position;
    invalidate(Invalidation::LAYOUT);
}

void Scroller::clearMinHorizontalScrollPosition() {
    if (refusesWrites()) return;
    forcedMinH_.reset();
    invalidate(Invalidation::LAYOUT);
}

void Scroller::setMinVerticalScrollPosition(double position) {
    if (refusesWrites() || !acceptFinite(position, "minimum scroll position")) return;
    forcedMinV_ = position;
    invalidate(Invalidation::LAYOUT);
}

void Scroller::clearMinVerticalScrollPosition() {
    if (refusesWrites()) return;
    forcedMinV_.reset();
    invalidate(Invalidation::LAYOUT);
}

double Scroller::clampH(double h) const {
    return std::clamp(h, minHorizontalScrollPosition(), maxHorizontalScrollPosition());
}
double Scroller::clampV(double v) const {
    return std::clamp(v, minVerticalScrollPosition(), maxVerticalScrollPosition());
}

int Scroller::horizontalPageCount() const { return pagesUpTo(pageWidth(), maxHorizontalScrollPosition()); }
int Scroller::verticalPageCount() const { return pagesUpTo(pageHeight(), maxVerticalScrollPosition()); }
int Scroller::horizontalPageIndex() const { return pageAt(hPos_, pageWidth(), horizontalPageCount()); }
int Scroller::verticalPageIndex() const { return pageAt(vPos_, pageHeight(), verticalPageCount()); }

// With the policy On an axis can be dragged even when its content fits; the range is then a single
// point, and the content can only be pulled elastically and settles back.
bool Scroller::canScrollH() const {
    if (hPolicy_ == ScrollPolicy::Off) return false;
    return hPolicy_ == ScrollPolicy::On || maxHorizontalScrollPosition() > minHorizontalScrollPosition();
}

bool Scroller::canScrollV() const {
    if (vPolicy_ == ScrollPolicy::Off) return false;
    return vPolicy_ == ScrollPolicy::On || maxVerticalScrollPosition() > minVerticalScrollPosition();
}

void Scroller::setHorizontalScrollPosition(double position) {
    if (refusesWrites() || !acceptFinite(position, "scroll position")) return;
    // A page request still waiting for draw would otherwise override this newer position.
    pageRequest_.reset();
    stopScrolling();
    applyPosition(position, vPos_);
    // Brought into the range at the next validation.
    invalidate(ScrollViewPort::SCROLL);
}

void Scroller::setVerticalScrollPosition(double position) {
    if (refusesWrites() || !acceptFinite(position, "scroll position")) return;
    pageRequest_.reset();
    stopScrolling();
    applyPosition(hPos_, position);
    invalidate(ScrollViewPort::SCROLL);
}

void Scroller::scrollToPosition(double horizontal, double vertical, std::optional<double> duration) {
    if (refusesWrites() || !acceptFinite(horizontal, "scroll position") || !acceptFinite(vertical, "scroll position"))
        return;
    pageRequest_.reset();
    if (duration && !acceptFinite(*duration, "scroll duration")) return;
    const double seconds = duration.value_or(pageThrowDuration_);
    if (seconds < 0) {
        KitReport::warning("A scroll duration cannot be negative; the scroll is refused");
        return;
    }
    if (seconds == 0) {
        stopScrolling();
        applyPosition(horizontal, vertical);
        invalidate(ScrollViewPort::SCROLL);
        return;
    }
    Motion m;
    m.h = {hPos_, horizontal, seconds * 1000, false};
    m.v = {vPos_, vertical, seconds * 1000, false};
    // The target is kept as given and clamped at each frame. If the maximum grows from 500 to 800
    // on the way to 700, the motion aims at 500 first and at 700 from then on.
    m.clampTargets = true;
    // No new motion is needed, but an old one must still end, or it would carry the content away
    // from the position asked for.
    if (!m.h.moving() && !m.v.moving()) {
        stopScrolling();
        return;
    }
    startMotion(m);
}

void Scroller::scrollToPageIndex(int horizontal, int vertical, std::optional<double> duration) {
    if (refusesWrites()) return;
    if (duration && !acceptFinite(*duration, "scroll duration")) return;
    if (!isCreated()) {
        // The pages are known once the content has been laid out.
        stopScrolling();
        // A later request replaces this one, and setting a position drops it; otherwise draw
        // carries it out once the range is measured.
        pageRequest_ = PageRequest{horizontal, vertical, duration};
        invalidate(Invalidation::LAYOUT);
        return;
    }
    goToPages(horizontal, vertical, duration);
}

// Index and position are both clamped: with pages of 100 and a maximum of 250, index 9 becomes 3,
// whose 300 becomes 250. An axis without a page size keeps its position.
void Scroller::goToPages(int horizontal, int vertical, std::optional<double> duration) {
    double h = hPos_, v = vPos_;
    if (pageWidth() > 0) h = clampH(std::clamp(horizontal, 0, horizontalPageCount() - 1) * pageWidth());
    if (pageHeight() > 0) v = clampV(std::clamp(vertical, 0, verticalPageCount() - 1) * pageHeight());
    scrollToPosition(h, v, duration);
}

// The one place that changes the position. The view port moves the opposite way: a position of 120
// puts it at -120. View port and bars are up to date before "scroll" listeners run, and since
// those may dispose the scroller or start a motion, callers check again afterwards.
void Scroller::applyPosition(double h, double v) {
    if (h == hPos_ && v == vPos_) return;
    hPos_ = h;
    vPos_ = v;
    viewPort_->setPosition(-hPos_, -vPos_);
    informViewPort();
    updateBars();
    dispatchEventWith(SCROLL);
}

void Scroller::informViewPort() { viewPort_->setScrollPosition(hPos_, vPos_); }

// --- Motion -------------------------------------------------------------------------------

void Scroller::beginScrolling() {
    if (scrolling_) return;
    scrolling_ = true;
    dispatchEventWith(SCROLL_START);
}

// The flag falls before the event, so a listener that starts another scroll gets a start event of
// its own.
void Scroller::completeScrolling() {
    if (!scrolling_) return;
    scrolling_ = false;
    dispatchEventWith(SCROLL_COMPLETE);
}

// After a drag scrolling_ is still set, so beginScrolling stays silent, and the drag and its throw
// share one start and one completion.
void Scroller::startMotion(Motion motion) {
    if (touchId_ >= 0) dropTouch();
    if (motion_) {
        // Interrupted: the old motion ends where it stands, with its own completion.
        motion_.reset();
        completeScrolling();
        if (isDisposed()) return;
    }
    motion_ = motion;
    beginScrolling();
    // A start listener may have stopped this motion again; a frame listener connected now would
    // have nothing to move.
    if (isDisposed() || !motion_) return;
    if (!frame_.connected()) {
        frame_ = addEventListener<EnterFrameEvent>(Event::ENTER_FRAME, [this](EnterFrameEvent& e) { onFrame(e.passedTime()); });
    }
}

// Sends no event: the caller decides whether the scroll is complete, and when.
void Scroller::finishMotion() {
    motion_.reset();
    frame_.disconnect();
}

// Leaves the content where it stands, even past an edge. The completion comes last, so its
// listeners see neither a touch nor a motion.
void Scroller::stopScrolling() {
    if (touchId_ >= 0) dropTouch();
    finishMotion();
    completeScrolling();
}

// The share of the way covered, from 0 to 1 unless a custom ease leaves that span. An axis without
// a duration counts as arrived, and so does one within the tolerance of its end, because summed
// frame times may fall just short of it.
double Scroller::ease(const Axis& axis, double elapsedMs) const {
    if (!(axis.durationMs > 0) || elapsedMs >= axis.durationMs - TIME_EPSILON_MS) return 1;
    const double p = std::clamp(elapsedMs / axis.durationMs, 0.0, 1.0);
    if (throwEase_) return (*throwEase_)(p);
    if (axis.decay) return ThrowPhysics::coveredShare(elapsedMs, axis.durationMs, decelerationRate_);
    return easeOutCubic(p);
}

void Scroller::onFrame(double seconds) {
    if (!motion_) {
        frame_.disconnect();
        return;
    }
    Motion& m = *motion_;
    m.elapsedMs += seconds * 1000;
    double toH = m.h.to, toV = m.v.to;
    // An animated scroll keeps to the range as it is known now (content laid out since the
    // scroll was asked for counts).
    if (m.clampTargets && isCreated()) {
        toH = clampH(toH);
        toV = clampV(toV);
    }
    const double h = m.h.from + (toH - m.h.from) * ease(m.h, m.elapsedMs);
    const double v = m.v.from + (toV - m.v.from) * ease(m.v, m.elapsedMs);
    // The longer axis decides; the other waits at its target. Everything needed from m is worked
    // out by now, because finishMotion destroys what it refers to.
    const bool done = m.elapsedMs >= std::max(m.h.durationMs, m.v.durationMs) - TIME_EPSILON_MS;
    if (done) {
        finishMotion();
        // Content that changed meanwhile may have moved the range.
        invalidate(ScrollViewPort::SCROLL);
    }
    // The last frame uses the targets themselves, so rounding in from + (to - from) cannot leave
    // the content slightly off.
    applyPosition(done ? toH : h, done ? toV : v);
    // A "scroll" listener may have started another motion, which is not complete.
    if (done && !motion_ && !isDisposed()) completeScrolling();
}

// With pages of 100 at position 130, a forward flick goes to page 2, a backward one to page 1, and
// a slow release to the nearest, page 1. The epsilon lets 1.9999999999 count as page 2, so a
// forward flick from there reaches page 3 instead of staying. pageSize must be above 0, which
// settle checks.
Scroller::Axis Scroller::pageAxis(double position, double speed, double pageSize, int pageCount, double lo,
                                  double hi) const {
    const double p = position / pageSize;
    double target;
    if (speed >= PAGE_FLICK_SPEED) {
        target = std::floor(p + PAGE_EPSILON) + 1;
    } else if (speed <= -PAGE_FLICK_SPEED) {
        target = std::ceil(p - PAGE_EPSILON) - 1;
    } else {
        target = std::round(p);
    }
    target = std::clamp(target, 0.0, static_cast<double>(pageCount - 1));
    return {position, std::clamp(target * pageSize, lo, hi), pageThrowDuration_ * 1000, false};
}

Scroller::Axis Scroller::throwAxis(double position, double speed, double lo, double hi) const {
    // Past an edge the speed is ignored and the content only returns to that edge.
    if (position < lo || position > hi) return {position, std::clamp(position, lo, hi), ELASTIC_SNAP_DURATION * 1000, false};
    const double distance = ThrowPhysics::distance(speed, decelerationRate_);
    if (distance == 0) return {position, position, 0, false};
    double to = position + distance;
    double duration = ThrowPhysics::duration(speed, decelerationRate_);
    // A throw that would pass the edge ends on it: from 400 with a distance of 300 and a maximum
    // of 500, the target is 500, and the duration is asked anew for the 100 left to cover.
    if (to > hi || to < lo) {
        to = std::clamp(to, lo, hi);
        duration = ThrowPhysics::timeToCover(to - position, speed, decelerationRate_);
    }
    return {position, to, duration, true};
}

// --- Touches ------------------------------------------------------------------------------

void Scroller::onTouch(TouchEvent& event) {
    if (!isEnabled() || isDisposed()) return;
    Stage* stage = stagePointer();
    if (!stage) return;
    // One finger is followed at a time; while touchId_ is set, touches that begin later are
    // ignored.
    if (touchId_ < 0) {
        auto began = event.getTouch(this, TouchPhase::Began);
        if (!began) return;
        auto target = began->target();
        // A touch that begins on a bar is left to the bar, or dragging its thumb would drag the
        // content as well.
        for (const auto* bar : {hBar_.get(), vBar_.get()})
            if (bar && target && bar->contains(target.get())) return;
        auto claims = ExclusiveTouch::forStage(*stage);
        if (auto holder = claims->getClaim(began->id()); holder && holder.get() != this) return;
        // The touch is tracked but not yet claimed, so a control under the finger can still take
        // it for a tap.
        touchId_ = began->id();
        const Point p = began->location(this);
        touchStartX_ = p.x;
        touchStartY_ = p.y;
        dragStartH_ = hPos_;
        dragStartV_ = vPos_;
        samples_.clear();
        samples_.push_back({began->timestamp() * 1000, p.x, p.y});
        claims_ = claims->addEventListener(Event::CHANGE, [this](Event& e) {
            if (auto id = e.data().asInteger()) onClaim(static_cast<int>(*id));
        });
        if (motion_) {
            // A touch on moving content stops it and is the scroller's: nothing under the
            // finger takes it for a tap.
            finishMotion();
            completeScrolling();
            // A completion listener may have dropped the touch, and there would be no valid id
            // left to claim.
            if (isDisposed() || touchId_ < 0) return;
            claims->claimTouch(touchId_, sharedFromThis());
        }
        return;
    }
    const Touch* tracked = nullptr;
    for (const auto& t : event.touches())
        if (t.id() == touchId_) tracked = &t;
    if (!tracked) return;
    const Point p = tracked->location(this);
    const double t = tracked->timestamp() * 1000;
    if (tracked->phase() == TouchPhase::Moved) {
        samples_.push_back({t, p.x, p.y});
        // The oldest sample goes only when the second oldest is itself outside the window, so the
        // samples kept still span the whole window.
        while (samples_.size() > 2 && samples_.back().t - samples_[1].t > SPEED_WINDOW_MS + TIME_EPSILON_MS)
            samples_.pop_front();
        // Each axis starts on its own: a vertical drag under way can be joined by the horizontal
        // axis once the finger has gone the distance that way, without a second claim.
        const bool startH = !dragH_ && canScrollH() && std::abs(p.x - touchStartX_) >= minimumDragDistance_;
        const bool startV = !dragV_ && canScrollV() && std::abs(p.y - touchStartY_) >= minimumDragDistance_;
        if (startH || startV) {
            if (!dragging_) {
                auto claims = ExclusiveTouch::forStage(*stage);
                if (!claims->claimTouch(touchId_, sharedFromThis())) {
                    dropTouch();
                    return;
                }
                dragging_ = true;
                beginScrolling();
                // A start listener that stops the scroll drops the touch; going on would set drag
                // flags that belong to no touch.
                if (isDisposed() || touchId_ < 0) return;
            }
            // The drag starts from here: the distance that revealed it does not make the
            // content jump.
            if (startH) {
                dragH_ = true;
                touchStartX_ = p.x;
                dragStartH_ = hPos_;
            }
            if (startV) {
                dragV_ = true;
                touchStartY_ = p.y;
                dragStartV_ = vPos_;
            }
        }
        if (dragging_) dragTo(p.x, p.y);
    } else if (tracked->phase() == TouchPhase::Ended) {
        // An end at the place of the last move adds no sample, so the time the finger was held
        // still remains visible to release, which then gives no throw.
        if (samples_.empty() || samples_.back().x != p.x || samples_.back().y != p.y) samples_.push_back({t, p.x, p.y});
        // Runs for a touch that never became a drag, too: its speed is 0, and settle brings
        // content that was stopped between pages or past an edge to its place.
        release(t);
    }
}

// Reckoned from where the drag began, not from the last move, so the elastic damping is not
// applied on top of itself. A finger going from 100 to 60 moves a start of 0 to 40; a raw -40 with
// a minimum of 0 becomes -40 * ELASTICITY, or 0 without elastic edges.
void Scroller::dragTo(double x, double y) {
    auto edge = [this](double raw, double lo, double hi) {
        if (raw < lo) return elasticEdges_ ? lo + (raw - lo) * ELASTICITY : lo;
        if (raw > hi) return elasticEdges_ ? hi + (raw - hi) * ELASTICITY : hi;
        return raw;
    };
    const double h = dragH_ ? edge(dragStartH_ + (touchStartX_ - x), minHorizontalScrollPosition(),
                                   maxHorizontalScrollPosition())
                            : hPos_;
    const double v = dragV_ ? edge(dragStartV_ + (touchStartY_ - y), minVerticalScrollPosition(),
                                   maxVerticalScrollPosition())
                            : vPos_;
    applyPosition(h, v);
}

void Scroller::release(double timeMs) {
    // The finger's speed, turned into the content's (the opposite way).
    double speedH = 0, speedV = 0;
    // A last sample older than the window means the finger rested before it was lifted, and the
    // speed stays 0.
    if (!samples_.empty() && timeMs - samples_.back().t <= SPEED_WINDOW_MS + TIME_EPSILON_MS) {
        const Sample& last = samples_.back();
        const Sample* first = &last;
        for (const auto& s : samples_) {
            if (last.t - s.t <= SPEED_WINDOW_MS + TIME_EPSILON_MS) {
                first = &s;
                break;
            }
        }
        const double dt = last.t - first->t;
        // A single sample, or two with the same time, gives no speed and must not be divided by. A
        // finger going from 300 to 240 in 40 ms gives -(-60) / 40 = 1.5 points per millisecond.
        if (dt > 0) {
            speedH = dragH_ ? -(last.x - first->x) / dt : 0;
            speedV = dragV_ ? -(last.y - first->y) / dt : 0;
        }
    }
    // Only now, since dropping the touch clears the samples and drag flags the speed was made
    // from.
    dropTouch();
    settle(speedH, speedV);
}

void Scroller::settle(double speedH, double speedV) {
    const double loH = minHorizontalScrollPosition(), hiH = maxHorizontalScrollPosition();
    const double loV = minVerticalScrollPosition(), hiV = maxVerticalScrollPosition();
    Motion m;
    const bool pagesH = snapToPages_ && pageWidth() > 0 && canScrollH();
    const bool pagesV = snapToPages_ && pageHeight() > 0 && canScrollV();
    m.h = pagesH ? pageAxis(hPos_, speedH, pageWidth(), horizontalPageCount(), loH, hiH)
                 : throwAxis(hPos_, speedH, loH, hiH);
    m.v = pagesV ? pageAxis(vPos_, speedV, pageHeight(), verticalPageCount(), loV, hiV)
                 : throwAxis(vPos_, speedV, loV, hiV);
    if (m.h.moving() || m.v.moving()) {
        // An axis already at its page still carries the full page duration; zeroed, it cannot hold
        // back the completion of a shorter motion on the other axis.
        if (!m.h.moving()) m.h = {hPos_, hPos_, 0, false};
        if (!m.v.moving()) m.v = {vPos_, vPos_, 0, false};
        startMotion(m);
        return;
    }
    // Nothing to move: a jump to where a zero-length motion would end, and done.
    applyPosition(m.h.to, m.v.to);
    if (!isDisposed()) completeScrolling();
}

void Scroller::dropTouch() {
    touchId_ = -1;
    dragging_ = dragH_ = dragV_ = false;
    samples_.clear();
    claims_.disconnect();
}

void Scroller::onClaim(int touchId) {
    if (touchId_ < 0 || touchId != touchId_) return;
    Stage* stage = stagePointer();
    if (!stage) return;
    auto holder = ExclusiveTouch::forStage(*stage)->getClaim(touchId);
    // The event also comes for the scroller's own claim and when nobody holds the touch; neither
    // ends the tracking.
    if (!holder || holder.get() == this) return;
    // Another control took the touch over: the content comes to rest without a throw.
    const bool wasDragging = dragging_;
    dropTouch();
    if (wasDragging || scrolling_) settle(0, 0);
}

void Scroller::onRemovedFromStage() {
    // Off the stage no frame moves it on: the motion ends where it was going.
    const bool wasDragging = dragging_;
    dropTouch();
    if (motion_) {
        // A copy, because finishMotion destroys the original before its targets are used.
        const Motion m = *motion_;
        finishMotion();
        applyPosition(m.clampTargets && isCreated() ? clampH(m.h.to) : m.h.to,
                      m.clampTargets && isCreated() ? clampV(m.v.to) : m.v.to);
    } else if (wasDragging) {
        applyPosition(clampH(hPos_), clampV(vPos_));
    }
    if (!isDisposed()) completeScrolling();
}

// --- Scroll bars --------------------------------------------------------------------------

void Scroller::setHorizontalScrollBarFactory(ScrollBarFactory factory) {
    if (refusesWrites()) return;
    hBarFactory_ = std::move(factory);
    barsStale_ = true;
    invalidate(Invalidation::SKIN);
}

void Scroller::setVerticalScrollBarFactory(ScrollBarFactory factory) {
    if (refusesWrites()) return;
    vBarFactory_ = std::move(factory);
    barsStale_ = true;
    invalidate(Invalidation::SKIN);
}

// A factory that throws or returns null gets a standard bar instead, so draw can go on.
std::shared_ptr<ScrollBar> Scroller::makeBar(const ScrollBarFactory& factory, bool horizontal) {
    std::shared_ptr<ScrollBar> bar;
    if (factory) UncaughtErrors::runGuarded([&] { bar = factory(); });
    if (!bar) bar = std::make_shared<ScrollBar>();
    bar->setDirection(horizontal ? Direction::Horizontal : Direction::Vertical);
    // The bar is not in hBar_ or vBar_ until this returns, so isOwnPart cannot know it by its
    // pointer; without the flag a ScrollContainer would move it into its content.
    addingPart_ = true;
    addChild(bar);
    addingPart_ = false;
    return bar;
}

void Scroller::refreshBars() {
    // Cleared first, so that a factory which changes a policy while the bars are made marks them
    // stale again and the change is not lost.
    barsStale_ = false;
    hBarChange_.disconnect();
    vBarChange_.disconnect();
    for (auto* bar : {&hBar_, &vBar_}) {
        if (*bar) (*bar)->removeFromParent(Dispose::Yes);
        bar->reset();
    }
    if (barMode_ == ScrollBarDisplayMode::None) return;
    const bool interactive = interactionMode_ == ScrollInteractionMode::TouchAndScrollBars;
    if (hPolicy_ != ScrollPolicy::Off) {
        hBar_ = makeBar(hBarFactory_, true);
        hBar_->setTouchable(interactive);
        hBarChange_ = hBar_->addEventListener(Event::CHANGE, [this](Event&) {
            // updateBars can itself change the bar's value, for example by lowering its maximum.
            // Taken for the user's doing, that would call the position setter and stop the running
            // drag or motion.
            if (updatingBars_ || !hBar_) return;
            setHorizontalScrollPosition(hBar_->value());
        });
    }
    if (vPolicy_ != ScrollPolicy::Off) {
        vBar_ = makeBar(vBarFactory_, false);
        vBar_->setTouchable(interactive);
        vBarChange_ = vBar_->addEventListener(Event::CHANGE, [this](Event&) {
            if (updatingBars_ || !vBar_) return;
            setVerticalScrollPosition(vBar_->value());
        });
    }
}

bool Scroller::wantsBar(ScrollPolicy policy, bool overflows) const {
    if (policy == ScrollPolicy::Off) return false;
    return policy == ScrollPolicy::On || overflows;
}

void Scroller::updateBars() {
    updatingBars_ = true;
    // A step of a page when the content snaps to pages, else a tenth of the view.
    if (hBar_) {
        // The range goes before the value, because the bar holds its value within the range: with
        // an old maximum of 100, a value of 250 set first would be cut to 100.
        hBar_->setMinimum(minHorizontalScrollPosition());
        hBar_->setMaximum(maxHorizontalScrollPosition());
        hBar_->setPage(viewW_);
        hBar_->setStep(snapToPages_ && pageWidth() > 0 ? pageWidth() : viewW_ / 10);
        hBar_->setValue(hPos_);
    }
    if (vBar_) {
        vBar_->setMinimum(minVerticalScrollPosition());
        vBar_->setMaximum(maxVerticalScrollPosition());
        vBar_->setPage(viewH_);
        vBar_->setStep(snapToPages_ && pageHeight() > 0 ? pageHeight() : viewH_ / 10);
        vBar_->setValue(vPos_);
    }
    updatingBars_ = false;
}

// --- Layout -------------------------------------------------------------------------------

void Scroller::draw() {
    if (barsStale_) refreshBars();
    viewPort_->setGrowth(hPolicy_ != ScrollPolicy::Off, vPolicy_ != ScrollPolicy::Off);

    const double nan = std::numeric_limits<double>::quiet_NaN();
    // NaN stands for a side without a set size, which is then measured from the content.
    const double ownW = hasExplicitWidth() ? actualWidth() : nan;
    const double ownH = hasExplicitHeight() ? actualHeight() : nan;
    const bool fixed = barMode_ == ScrollBarDisplayMode::Fixed;
    auto thickness = [](const std::shared_ptr<ScrollBar>& bar, bool horizontal) {
        if (!bar) return 0.0;
        bar->validate();
        return horizontal ? bar->actualHeight() : bar->actualWidth();
    };
    const double hThick = thickness(hBar_, true);
    const double vThick = thickness(vBar_, false);

    // Fixed bars take their room from the view, and whether a bar shows depends on what the
    // view then holds: a few rounds settle it.
    bool showH = false, showV = false;
    double w = 0, h = 0, cw = 0, ch = 0;
    // Take a view of 200 by 100, fixed bars 10 thick that show on overflow, and content of 195 by
    // 300. Round one finds only the height too large; round two has 190 of width left, so the
    // horizontal bar is needed too; round three confirms both. The limit stops content that fits
    // with a bar and overflows without it from switching forever.
    for (int round = 0; round < 3; ++round) {
        const double takeW = fixed && showV ? vThick : 0;
        const double takeH = fixed && showH ? hThick : 0;
        viewPort_->setVisibleSize(std::isnan(ownW) ? nan : std::max(0.0, ownW - takeW),
                                  std::isnan(ownH) ? nan : std::max(0.0, ownH - takeH));
        viewPort_->validate();
        cw = viewPort_->actualWidth();
        ch = viewPort_->actualHeight();
        // The inner max keeps the bounds in order when the maximum is below the minimum: 100 and
        // 80 give 100.
        w = std::isnan(ownW) ? std::clamp(cw + takeW, minWidth(), std::max(minWidth(), maxWidth())) : ownW;
        h = std::isnan(ownH) ? std::clamp(ch + takeH, minHeight(), std::max(minHeight(), maxHeight())) : ownH;
        const bool nextH = hBar_ && wantsBar(hPolicy_, cw > w - takeW + PAGE_EPSILON);
        const bool nextV = vBar_ && wantsBar(vPolicy_, ch > h - takeH + PAGE_EPSILON);
        if (nextH == showH && nextV == showV) break;
        showH = nextH;
        showV = nextV;
    }
    viewW_ = std::max(0.0, w - (fixed && showV ? vThick : 0));
    viewH_ = std::max(0.0, h - (fixed && showH ? hThick : 0));
    // Once more with the final room: the rounds may have run out just after a bar changed, and a
    // side measured from its content was given no room until now.
    viewPort_->setVisibleSize(viewW_, viewH_);
    viewPort_->validate();
    contentW_ = viewPort_->actualWidth();
    contentH_ = viewPort_->actualHeight();
    maxH_ = std::max(0.0, contentW_ - viewW_);
    maxV_ = std::max(0.0, contentH_ - viewH_);
    saveMeasurements(w, h);

    // At rest the position lies in the range; a drag or a motion keeps its own.
    if (!dragging_ && !motion_) applyPosition(clampH(hPos_), clampV(vPos_));
    if (isDisposed()) return;
    // applyPosition does nothing for an unchanged position, so the view port is placed here in any
    // case.
    viewPort_->setPosition(-hPos_, -vPos_);
    informViewPort();
    // A new scroll position invalidates the view port again; validating it now lets content made
    // for the visible part appear in this same pass.
    viewPort_->validate();

    if (hBar_) {
        hBar_->setVisible(showH);
        hBar_->setPosition(0, actualHeight() - hThick);
        // As long as the view, not the scroller, so two fixed bars leave the corner between them
        // free.
        hBar_->setWidth(viewW_);
    }
    if (vBar_) {
        vBar_->setVisible(showV);
        vBar_->setPosition(actualWidth() - vThick, 0);
        vBar_->setHeight(viewH_);
    }
    updateBars();
    setClipRect(clipContent_ ? std::optional<Rectangle>(Rectangle{0, 0, actualWidth(), actualHeight()}) : std::nullopt);
    if (pageRequest_) {
        // Copied and cleared first, because goToPages ends in scrollToPosition, which resets the
        // request itself.
        const PageRequest request = *pageRequest_;
        pageRequest_.reset();
        goToPages(request.h, request.v, request.duration);
    }
}

bool Scroller::isOwnPart(const DisplayObject* child) const {
    return addingPart_ || child == viewPort_.get() || child == hBar_.get() || child == vBar_.get();
}

std::shared_ptr<DisplayObject> Scroller::hitTest(const Point& local) {
    if (!visible() || !touchable() || isDisposed() || !hitTestMask(local)) return nullptr;
    if (auto hit = DisplayObjectContainer::hitTest(local)) return hit;
    // Gaps between the children count as the scroller, so a drag can begin on empty room.
    if (Rectangle{0, 0, actualWidth(), actualHeight()}.contains(local)) return sharedFromThis();
    return nullptr;
}

void Scroller::dispose() {
    if (isDisposed()) return;
    // Quietly: nothing of a disposed scroller's motion runs, not even its completion.
    dropTouch();
    finishMotion();
    // With the flag down, a removal from the stage during disposal finds no scroll to complete.
    scrolling_ = false;
    hBarChange_.disconnect();
    vBarChange_.disconnect();
    Control::dispose();
    hBar_.reset();
    vBar_.reset();
}

}  // namespace lumi::ui
