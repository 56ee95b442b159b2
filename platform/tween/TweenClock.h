#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/tween/Timeline.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenTarget.h"

namespace lumi {

// The clock tweens and timelines run on. The application shell advances it once per frame,
// in the frame's tween step, with the seconds that passed; it never reads a clock itself, so
// tests advance exact times.
// There may be several clocks; global() is the default one that the game's animations use.
//
// What is made through a clock starts at once on it (after its delay), unless paused.
// Finished animations are let go. Pausing the clock holds everything on it.
class TweenClock {
public:
    TweenClock();
    ~TweenClock();
    TweenClock(const TweenClock&) = delete;
    TweenClock& operator=(const TweenClock&) = delete;

    static TweenClock& global();

    // Moves time on by `seconds` (at most maxStep() when one is set); nothing while paused.
    void advance(double seconds);
    // Moves time on by `seconds` at once, whatever the step limit: brings the clock up to the
    // present after the application was away. Nothing while paused.
    void catchUp(double seconds);
    // The longest step advance() takes; 0 (the default) for no limit.
    void setMaxStep(double seconds);
    double maxStep() const { return maxStep_; }
    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    bool paused() const { return paused_; }
    double time() const { return time_; }

    std::shared_ptr<Tween> to(const TweenTarget& target, double duration, TweenVars vars);
    std::shared_ptr<Tween> to(std::vector<TweenTarget> targets, double duration, TweenVars vars);
    std::shared_ptr<Tween> from(const TweenTarget& target, double duration, TweenVars vars);
    std::shared_ptr<Tween> fromTo(const TweenTarget& target, double duration, TweenVars fromVars, TweenVars toVars);
    std::shared_ptr<Tween> interval(double duration, const AnimationVars& vars = {});
    std::shared_ptr<Tween> delayedCall(double delay, TweenCallback::Function fn, ValueList params = {});
    std::shared_ptr<Timeline> timeline(const AnimationVars& vars = {});
    // Starts an animation made elsewhere on this clock now (after its delay), taking it off
    // wherever it was.
    void add(const std::shared_ptr<Animation>& animation);

    // Every tween on this clock, nested ones included, that moves the target.
    template <typename T>
    std::vector<std::shared_ptr<Tween>> tweensOf(const T* target) const {
        return tweensOfIdentity(TweenTarget::identityOf(target));
    }
    // Whether one of them is active.
    template <typename T>
    bool isTweening(const T* target) const {
        return isTweeningIdentity(TweenTarget::identityOf(target));
    }
    // Stops every tween of the target on this clock; tweens left with no target are killed.
    // An object that is disposed calls this so that nothing moves it afterwards; one that is
    // simply freed is dropped by its tweens at their next frame.
    template <typename T>
    void killTweensOf(const T* target) {
        killTweensOfIdentity(TweenTarget::identityOf(target));
    }
    std::vector<std::shared_ptr<Tween>> tweensOfIdentity(const void* identity) const;
    bool isTweeningIdentity(const void* identity) const;
    void killTweensOfIdentity(const void* identity);
    // Kills every animation on the clock.
    void killAll();
    // Animations placed directly on the clock.
    std::size_t size() const { return root_->numChildren(); }
    std::vector<std::shared_ptr<Animation>> animations(bool nested = false) const { return root_->children(nested); }

private:
    void step(double seconds);
    std::shared_ptr<Tween> start(std::shared_ptr<Tween> tween);

    std::shared_ptr<Timeline> root_;
    double time_ = 0;
    double maxStep_ = 0;
    bool paused_ = false;
};

}  // namespace lumi
