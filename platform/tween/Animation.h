#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "platform/tween/AnimationVars.h"
#include "platform/tween/TweenCallback.h"

namespace lumi {

class Timeline;

// The base of tweens and timelines: a stretch of time placed on a parent timeline (a clock's
// root, or a timeline of its own), with repetition, direction, speed and callbacks.
//
// Time. An animation's position, its total time, runs from 0 to totalDuration(): one
// iteration of duration() seconds, then `repeat` more, each after `repeatDelay` seconds; with
// yoyo every other iteration runs backwards. Its parent's time drives it: it starts at
// startTime() (the position where it was placed plus its delay) and runs timeScale() times as
// fast as its parent. Reversed, it runs backwards from where it is.
//
// Callbacks (TweenEvent) fire as the position passes through the start and end; each runs
// through UncaughtErrors::runGuarded. A zero-length animation (a call, an empty timeline)
// passes from start to end at once: playing forwards it fires when its parent reaches its
// time, backwards when the parent goes back past it.
//
// Callbacks receive the animation itself; one that captured its own animation's shared_ptr
// would keep it alive for ever.
//
// Lifetime. Animations are held by shared_ptr; the parent holds its children. An animation
// that finishes on a clock's root is let go by the clock; playing it again (play, restart,
// seek, reverse, resume) puts it back. kill() takes it off for good.
class Animation : public std::enable_shared_from_this<Animation> {
public:
    virtual ~Animation();
    Animation(const Animation&) = delete;
    Animation& operator=(const Animation&) = delete;

    // One iteration, in the animation's own seconds.
    virtual double duration() const = 0;
    // Every iteration and repeat delay; infinity when repeating for ever; 0 for zero length.
    double totalDuration() const;
    // Scales the speed so that the whole animation takes `seconds` of its parent's time.
    void setTotalDuration(double seconds);

    double delay() const { return delay_; }
    void setDelay(double seconds);  // moves the start by the change
    int repeat() const { return repeat_; }
    void setRepeat(int count);
    double repeatDelay() const { return repeatDelay_; }
    void setRepeatDelay(double seconds);
    bool yoyo() const { return yoyo_; }
    void setYoyo(bool on) { yoyo_ = on; }
    // False for the basic kinds, which ignore repeat, repeatDelay and yoyo.
    bool extended() const { return extended_; }
    double timeScale() const { return timeScale_; }
    void setTimeScale(double scale);  // 0 or less holds the animation still

    // The parent time at which its position 0 lies (for a reversed animation, where its
    // stretch on the parent begins).
    double startTime() const;
    void setStartTime(double parentTime);
    // The position as last rendered, 0..totalDuration(), and within the current iteration.
    double totalTime() const { return totalTime_; }
    double time() const { return time_; }
    double progress() const;

    bool paused() const { return paused_; }
    bool reversed() const { return reversed_; }
    bool killed() const { return killed_; }
    // Placed, not paused, not killed, its parent active, and the parent's time within its
    // stretch (its delay not counted).
    bool isActive() const;
    Timeline* parent() const { return parent_; }

    void play();    // forwards, unpaused
    void pause();
    void resume();  // unpaused, direction kept
    void reverse(); // backwards, unpaused
    void setReversed(bool reversed);
    // Back to position 0 (and its delay before it, when includeDelay), forwards and unpaused.
    void restart(bool includeDelay = false, bool suppressEvents = true);
    // To a position, rendered at once; callbacks on the way fire unless suppressed.
    void seek(double totalTime, bool suppressEvents = true);
    // To the end, rendered at once. An endless animation ends with its current iteration.
    void jumpToEnd(bool suppressEvents = true);
    // Off its parent for good; no callback fires afterwards.
    void kill();
    // Undoes a kill, so that play or restart places the animation on its clock again. Refused
    // (false) once its owner is gone or it has nothing left to animate (revivable); true for
    // one that was never killed.
    bool revive();

    const TweenCallback& callback(TweenEvent e) const { return callbacks_[index(e)]; }
    void setCallback(TweenEvent e, TweenCallback cb) { callbacks_[index(e)] = std::move(cb); }
    void setCallback(TweenEvent e, TweenCallback::Function fn, ValueList params = {}) {
        callbacks_[index(e)] = TweenCallback{std::move(fn), std::move(params), nullptr};
    }
    void setCallbackParams(TweenEvent e, ValueList params) { callbacks_[index(e)].params = std::move(params); }

protected:
    explicit Animation(const AnimationVars& vars);

    enum class Phase : std::uint8_t { Before, Inside, After };
    struct RenderMode {
        bool suppressEvents = false;
        bool jump = false;   // a seek or restart rather than the passing of time
        bool reset = false;  // a jump to the start: a zero-length child right there counts as not passed
    };

    // Draws the animation at a total time, which lies in `iteration` at `time` within it:
    // values for a tween, the children for a timeline. iteration() is still the previous one.
    virtual void renderContents(double totalTime, double time, std::int64_t iteration, RenderMode mode,
                                Phase phase) = 0;
    // The iteration and the time within it for a total time.
    void locate(double totalTime, Phase phase, std::int64_t& iteration, double& time) const;
    std::int64_t iteration() const { return iteration_; }
    bool rendered() const { return rendered_; }
    // Draws the start at once, without callbacks: from-tweens show their start values when made.
    void renderStart() { render(0, RenderMode{true, true, true}); }
    int effectiveRepeat() const { return extended_ ? repeat_ : 0; }
    bool effectiveYoyo() const { return extended_ && yoyo_; }
    // The length changed: the parent's extent must be worked out again.
    void invalidateParentDuration();
    // Whether a killed animation may come back; a tween whose targets are all gone may not.
    virtual bool revivable() const { return true; }

private:
    friend class Timeline;

    static std::size_t index(TweenEvent e) { return static_cast<std::size_t>(e); }

    double rawAt(double parentTime) const;
    double currentRaw() const;
    double parentTime() const;
    Phase phaseFor(double raw, bool reset) const;
    void render(double raw, RenderMode mode);
    void reanchor(double raw);
    void placeAt(double parentStart);
    void returnHome();
    bool finishedInItsDirection() const;
    void fire(TweenEvent e);

    Timeline* parent_ = nullptr;       // set while placed; the parent clears it
    std::weak_ptr<Timeline> home_;     // the clock root to return to when played again
    std::size_t slotHint_ = 0;         // likely index among the parent's children

    // raw position = anchorRaw_ +/- (parent time - anchorParent_) * timeScale_
    double anchorParent_ = 0;
    double anchorRaw_ = 0;
    double pausedRaw_ = 0;

    double delay_;
    double repeatDelay_;
    double timeScale_;
    int repeat_;
    bool yoyo_;
    bool extended_;
    bool paused_;
    bool reversed_;
    bool killed_ = false;
    bool owned_;
    std::weak_ptr<void> owner_;

    bool rendered_ = false;
    Phase phase_ = Phase::Before;
    double totalTime_ = 0;
    double time_ = 0;
    std::int64_t iteration_ = 0;

    std::array<TweenCallback, 4> callbacks_;
};

}  // namespace lumi
