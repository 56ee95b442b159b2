/*
 * Drives animations by adding up the seconds it is given and rendering one root timeline at the
 * resulting total. New animations are placed on that root at the current total, so they begin from
 * where the clock stands. Lookups and kills by target search the root's children and compare
 * identities; the clock keeps no list of targets.
 */
#include "platform/tween/TweenClock.h"

#include <cmath>

namespace lumi {
namespace {

// The root of a clock: a timeline that never ends and lets go of what finishes on it.
class ClockRoot : public Timeline {
public:
    ClockRoot() : Timeline(AnimationVars{}, true) {}
};

}  // namespace

TweenClock::TweenClock() : root_(std::make_shared<ClockRoot>()) {}

TweenClock::~TweenClock() { root_->clear(); }

TweenClock& TweenClock::global() {
    static TweenClock clock;
    return clock;
}

// Zero, negative, infinite and NaN limits are all stored as 0, which turns the limit off.
void TweenClock::setMaxStep(double seconds) { maxStep_ = std::isfinite(seconds) && seconds > 0 ? seconds : 0; }

void TweenClock::advance(double seconds) {
    // With a limit of 0.1, a frame of 0.5 seconds moves the clock by 0.1; the other 0.4 is
    // dropped, not made up later.
    if (maxStep_ > 0 && seconds > maxStep_) seconds = maxStep_;
    step(seconds);
}

void TweenClock::catchUp(double seconds) { step(seconds); }

void TweenClock::step(double seconds) {
    // Time never runs backwards; a broken frame time is dropped rather than spread around.
    if (paused_ || !(seconds > 0) || !std::isfinite(seconds)) return;
    // Time moves before the root renders, so an animation added by a callback during that render
    // is placed at the new time.
    time_ += seconds;
    root_->advanceTo(time_);
}

void TweenClock::add(const std::shared_ptr<Animation>& animation) {
    if (animation) root_->add(animation, TimelinePosition::at(time_));
}

std::shared_ptr<Tween> TweenClock::start(std::shared_ptr<Tween> tween) {
    add(tween);
    // A tween of no length and no delay is a plain setting of values: it happens now.
    if (tween->duration() <= 0 && tween->delay() <= 0 && !tween->paused()) tween->jumpToEnd(false);
    return tween;
}

std::shared_ptr<Tween> TweenClock::to(const TweenTarget& target, double duration, TweenVars vars) {
    return start(Tween::to(target, duration, std::move(vars)));
}

std::shared_ptr<Tween> TweenClock::to(std::vector<TweenTarget> targets, double duration, TweenVars vars) {
    return start(Tween::make(std::move(targets), duration, std::move(vars)));
}

std::shared_ptr<Tween> TweenClock::from(const TweenTarget& target, double duration, TweenVars vars) {
    return start(Tween::from(target, duration, std::move(vars)));
}

std::shared_ptr<Tween> TweenClock::fromTo(const TweenTarget& target, double duration, TweenVars fromVars,
                                          TweenVars toVars) {
    return start(Tween::fromTo(target, duration, std::move(fromVars), std::move(toVars)));
}

std::shared_ptr<Tween> TweenClock::interval(double duration, const AnimationVars& vars) {
    auto t = Tween::interval(duration, vars);
    add(t);
    return t;
}

std::shared_ptr<Tween> TweenClock::delayedCall(double delay, TweenCallback::Function fn, ValueList params) {
    auto t = Tween::call(delay, std::move(fn), std::move(params));
    // Placed without start(), so even a zero delay does not jump to the call from here.
    add(t);
    return t;
}

std::shared_ptr<Timeline> TweenClock::timeline(const AnimationVars& vars) {
    auto t = Timeline::make(vars);
    add(t);
    return t;
}

std::vector<std::shared_ptr<Tween>> TweenClock::tweensOfIdentity(const void* identity) const {
    std::vector<std::shared_ptr<Tween>> out;
    if (!identity) return out;
    // The cast below is unchecked and needs this list to hold tweens only, without timelines.
    for (auto& a : root_->children(true, true, false)) {
        auto t = std::static_pointer_cast<Tween>(a);
        if (t->hasTargetIdentity(identity)) out.push_back(std::move(t));
    }
    return out;
}

bool TweenClock::isTweeningIdentity(const void* identity) const {
    for (auto& t : tweensOfIdentity(identity)) {
        if (t->isActive()) return true;
    }
    return false;
}

void TweenClock::killTweensOfIdentity(const void* identity) {
    // The list shares ownership of its tweens and is separate from the root, so kills cannot
    // disturb the loop. A tween with other living targets goes on moving those.
    for (auto& t : tweensOfIdentity(identity)) t->killTargetIdentity(identity);
}

void TweenClock::killAll() {
    for (auto& a : root_->children(false)) a->kill();
}

}  // namespace lumi
