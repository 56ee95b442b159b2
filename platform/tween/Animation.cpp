/*
 * Turns a parent's time into a position within an animation and draws that position. An anchor
 * pairs one parent time with one raw position, and rawAt extrapolates from it by speed and
 * direction; render then clamps the result, picks the iteration through locate, calls
 * renderContents and fires the callbacks. Changes of speed or direction read the current position
 * first and anchor again, so that nothing jumps. While paused, pausedRaw_ stands in for the
 * anchor.
 */
#include "platform/tween/Animation.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/error/UncaughtErrors.h"
#include "platform/tween/Timeline.h"

namespace lumi {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

double finiteOr(double v, double fallback) { return std::isfinite(v) ? v : fallback; }

}  // namespace

// Non-finite settings fall back to defaults and negative times become 0. The owner_before pair
// tells a weak_ptr that never had an owner from one whose owner has expired; the latter still sets
// owned_, as a live one does.
Animation::Animation(const AnimationVars& vars)
    : delay_(std::max(0.0, finiteOr(vars.delay, 0))),
      repeatDelay_(std::max(0.0, finiteOr(vars.repeatDelay, 0))),
      timeScale_(std::max(0.0, finiteOr(vars.timeScale, 1))),
      repeat_(vars.repeat < -1 ? -1 : vars.repeat),
      yoyo_(vars.yoyo),
      extended_(vars.extended),
      paused_(vars.paused),
      reversed_(vars.reversed),
      owned_(vars.owner.owner_before(std::weak_ptr<void>()) || std::weak_ptr<void>().owner_before(vars.owner)),
      owner_(vars.owner),
      callbacks_(vars.callbacks) {}

Animation::~Animation() = default;

double Animation::totalDuration() const {
    const double d = duration();
    if (d <= 0) return 0;
    const int r = effectiveRepeat();
    if (r < 0) return kInfinity;
    // A duration of 2 with repeat 3 and repeatDelay 0.5 gives 2 * 4 + 0.5 * 3 = 9.5; no delay
    // follows the last iteration.
    return d * (r + 1) + repeatDelay_ * r;
}

void Animation::setTotalDuration(double seconds) {
    const double total = totalDuration();
    // A total of 6 to be fitted into 3 seconds gives speed 2; zero-length and endless animations
    // keep their speed, having no usable ratio.
    if (seconds > 0 && total > 0 && std::isfinite(total)) setTimeScale(total / seconds);
}

void Animation::setDelay(double seconds) {
    seconds = std::max(0.0, finiteOr(seconds, 0));
    anchorParent_ += seconds - delay_;
    delay_ = seconds;
    invalidateParentDuration();
}

void Animation::setRepeat(int count) {
    repeat_ = count < -1 ? -1 : count;
    invalidateParentDuration();
}

void Animation::setRepeatDelay(double seconds) {
    repeatDelay_ = std::max(0.0, finiteOr(seconds, 0));
    invalidateParentDuration();
}

void Animation::setTimeScale(double scale) {
    scale = std::max(0.0, finiteOr(scale, 1));
    // Read at the old speed, before timeScale_ changes; anchoring it here keeps the position.
    // Going forwards at position 10, a change to speed 2 gives 12 one parent second later.
    const double raw = currentRaw();
    timeScale_ = scale;
    if (!paused_) reanchor(raw);
    invalidateParentDuration();
}

double Animation::startTime() const {
    if (timeScale_ <= 0) return anchorParent_;
    const double total = totalDuration();
    // Reversed at parent time 10 from position 3 of 4 at speed 1, the stretch begins at 10 + (3 -
    // 4) = 9.
    if (reversed_ && std::isfinite(total)) return anchorParent_ + (anchorRaw_ - total) / timeScale_;
    return anchorParent_ - anchorRaw_ / timeScale_;
}

void Animation::setStartTime(double parentTime) {
    anchorParent_ += parentTime - startTime();
    invalidateParentDuration();
}

double Animation::progress() const {
    const double d = duration();
    return d > 0 ? time_ / d : (phase_ == Phase::After ? 1 : 0);
}

bool Animation::isActive() const {
    if (killed_ || paused_ || !parent_) return false;
    if (!parent_->isRoot() && !parent_->isActive()) return false;
    const double raw = rawAt(parent_->localTime());
    const double total = totalDuration();
    return reversed_ ? raw > 0 && raw <= total : raw >= 0 && raw < total;
}

double Animation::rawAt(double parentTime) const {
    if (paused_) return pausedRaw_;
    const double elapsed = (parentTime - anchorParent_) * timeScale_;
    return reversed_ ? anchorRaw_ - elapsed : anchorRaw_ + elapsed;
}

double Animation::parentTime() const { return parent_ ? parent_->localTime() : 0; }

double Animation::currentRaw() const {
    if (paused_) return pausedRaw_;
    return parent_ ? rawAt(parentTime()) : totalTime_;
}

void Animation::reanchor(double raw) {
    anchorParent_ = parentTime();
    anchorRaw_ = raw;
    // Keeping the position at the parent's present moves the stretch the child takes there.
    invalidateParentDuration();
}

void Animation::placeAt(double parentStart) {
    anchorParent_ = parentStart;
    anchorRaw_ = reversed_ ? totalDuration() : 0;
    if (paused_) {
        // Frozen where the placement puts it now, so that resuming keeps the wait before it.
        const double elapsed = (parentTime() - anchorParent_) * timeScale_;
        // Placed forwards at 5 while the parent is at 3, with speed 1, it freezes at -2 and waits
        // two seconds after resuming.
        pausedRaw_ = reversed_ ? anchorRaw_ - elapsed : anchorRaw_ + elapsed;
    }
}

Animation::Phase Animation::phaseFor(double raw, bool reset) const {
    const double total = totalDuration();
    // A zero-length animation has no inside: position 0 already counts as passed, unless a reset
    // asks for the state before it.
    if (total <= 0) return raw > 0 || (raw == 0 && !reset) ? Phase::After : Phase::Before;
    if (raw <= 0) return Phase::Before;
    if (raw >= total) return Phase::After;
    return Phase::Inside;
}

bool Animation::finishedInItsDirection() const {
    // phase_ starts out as Before, so rendered_ is needed to keep a reversed animation that has
    // not been drawn yet from counting as finished.
    return reversed_ ? rendered_ && phase_ == Phase::Before : phase_ == Phase::After;
}

void Animation::locate(double totalTime, Phase phase, std::int64_t& iteration, double& time) const {
    const double d = duration();
    iteration = 0;
    if (d <= 0) {
        time = 0;
        return;
    }
    const int repeat = effectiveRepeat();
    if (repeat == 0) {
        time = std::clamp(totalTime, 0.0, d);
        return;
    }
    const double cycle = d + repeatDelay_;
    if (phase == Phase::After) {
        iteration = repeat;
        time = d;
    } else {
        // Bounded before the conversion: a tiny cycle in a long animation would overflow it.
        const double k = std::floor(totalTime / cycle);
        // 9e15 stays below 2^53, so an endless animation's iteration is still exact as a double
        // and fits the integer.
        const double last = repeat < 0 ? 9e15 : static_cast<double>(repeat);
        iteration = static_cast<std::int64_t>(k > last ? last : (k > 0 ? k : 0));
        // With d 2 and repeatDelay 1, total time 5.5 is iteration 1 at 2.5, held at 2 for the rest
        // of the delay; 7.5 is iteration 2 at 1.5.
        time = std::min(totalTime - static_cast<double>(iteration) * cycle, d);
        if (time < 0) time = 0;
    }
    if (effectiveYoyo() && iteration % 2 == 1) time = d - time;
}

void Animation::render(double raw, RenderMode mode) {
    if (owned_ && owner_.expired()) {
        kill();
        return;
    }
    const double total = totalDuration();
    const Phase next = phaseFor(raw, mode.reset);
    const double tt = std::clamp(raw, 0.0, total);
    // The phase is compared too, because a zero-length animation has total time 0 on both sides of
    // its moment.
    if (rendered_ && !mode.jump && tt == totalTime_ && next == phase_) return;

    const Phase prev = phase_;
    const bool wasRendered = rendered_;
    std::int64_t iteration = 0;
    double t = 0;
    locate(tt, next, iteration, t);
    rendered_ = true;
    phase_ = next;
    totalTime_ = tt;

    const bool events = !mode.suppressEvents;
    if (events && prev == Phase::Before && next != Phase::Before) fire(TweenEvent::Start);
    // A callback may kill the animation, so killed_ is tested again before anything more is drawn
    // or fired.
    if (killed_) return;
    renderContents(tt, t, iteration, mode, next);
    iteration_ = iteration;
    time_ = t;
    if (killed_) return;
    if (events) fire(TweenEvent::Update);
    if (killed_) return;
    if (events && next == Phase::After && prev != Phase::After) {
        fire(TweenEvent::Complete);
    } else if (events && next == Phase::Before && prev != Phase::Before && wasRendered) {
        fire(TweenEvent::ReverseComplete);
    }
}

void Animation::fire(TweenEvent e) {
    const TweenCallback& cb = callbacks_[index(e)];
    if (!cb) return;
    // Copies: the callback may replace itself, and the animation may lose its last owner.
    std::shared_ptr<Animation> self = shared_from_this();
    TweenCallback::Function fn = cb.function;
    ValueList params = cb.params;
    UncaughtErrors::runGuarded([&] { fn(*self, params); });
}

void Animation::returnHome() {
    if (parent_ || killed_) return;
    if (std::shared_ptr<Timeline> root = home_.lock()) root->adopt(shared_from_this(), currentRaw());
}

void Animation::play() {
    // Must come first: without a parent, parentTime() is 0, and the steps below would anchor to
    // that instead of the clock's time.
    returnHome();
    setReversed(false);
    resume();
}

void Animation::pause() {
    if (paused_) return;
    // Taken before paused_ is set, after which currentRaw() would return the old pausedRaw_.
    pausedRaw_ = currentRaw();
    paused_ = true;
}

void Animation::resume() {
    returnHome();
    if (!paused_) return;
    paused_ = false;
    reanchor(pausedRaw_);
}

void Animation::reverse() {
    returnHome();
    setReversed(true);
    resume();
}

void Animation::setReversed(bool reversed) {
    if (reversed == reversed_) return;
    const double raw = currentRaw();
    reversed_ = reversed;
    if (!paused_) reanchor(raw);
    invalidateParentDuration();
}

void Animation::restart(bool includeDelay, bool suppressEvents) {
    if (killed_) return;
    returnHome();
    paused_ = false;
    reversed_ = false;
    // With a delay the anchor lies ahead: delay 2 at speed 1 makes the raw position -2, which
    // render draws as the start.
    anchorParent_ = parentTime() + (includeDelay ? delay_ : 0);
    anchorRaw_ = 0;
    invalidateParentDuration();
    render(rawAt(parentTime()), RenderMode{suppressEvents, true, true});
}

void Animation::seek(double totalTime, bool suppressEvents) {
    if (killed_) return;
    returnHome();
    const double t = std::clamp(finiteOr(totalTime, 0), 0.0, totalDuration());
    if (paused_) {
        pausedRaw_ = t;
    } else {
        reanchor(t);
    }
    // Sought to 0 a stretch is at its start; a zero-length animation is at its end as well.
    render(t, RenderMode{suppressEvents, true, t == 0 && totalDuration() > 0});
}

void Animation::jumpToEnd(bool suppressEvents) {
    if (killed_) return;
    // seek turns an infinite target into 0, so the repeats are first cut to the current iteration;
    // the cap keeps the count within int.
    if (!std::isfinite(totalDuration())) setRepeat(static_cast<int>(std::min<std::int64_t>(iteration_, 1 << 30)));
    seek(totalDuration(), suppressEvents);
}

void Animation::kill() {
    if (killed_) return;
    killed_ = true;
    // The parent may hold the last reference; this must outlive the detaching.
    std::shared_ptr<Animation> self = shared_from_this();
    if (parent_) parent_->detach(*this);
}

bool Animation::revive() {
    if (!killed_) return true;
    if ((owned_ && owner_.expired()) || !revivable()) return false;
    killed_ = false;
    return true;
}

void Animation::invalidateParentDuration() {
    if (parent_) parent_->invalidateDuration();
}

}  // namespace lumi
