#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/tween/Animation.h"
#include "platform/tween/BezierPath.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenTarget.h"
#include "platform/tween/TweenVars.h"

namespace lumi {

// A tween: moves properties of one or more targets over its duration, along its curve.
//
// Forms: To moves each property from its value when the tween starts to the given value; From
// moves from the given value to the value the property had when the tween was made; FromTo
// from the first settings' values to the second's. Relative values ("+=N") count from the
// property's value at that moment. Start values are taken once; invalidate() takes them anew.
//
// Targets are held weakly. A target that is gone is dropped at the next render, and a tween
// left without any of the targets it was made with is killed, so no tween touches a freed
// object. A tween without targets is an empty stretch of time (a pause) or, with zero length,
// a call.
class Tween : public Animation {
    struct Private {};

public:
    enum class Form { To, From, FromTo };

    Tween(Private, std::vector<TweenTarget> targets, double duration, TweenVars vars, Form form, TweenVars fromVars);

    // Tweens of no clock: place them on one (TweenClock::add) or in a timeline.
    static std::shared_ptr<Tween> make(std::vector<TweenTarget> targets, double duration, TweenVars vars,
                                       Form form = Form::To);
    static std::shared_ptr<Tween> make(std::vector<TweenTarget> targets, double duration, TweenVars vars, Form form,
                                       TweenVars fromVars);
    static std::shared_ptr<Tween> to(const TweenTarget& target, double duration, TweenVars vars);
    static std::shared_ptr<Tween> from(const TweenTarget& target, double duration, TweenVars vars);
    static std::shared_ptr<Tween> fromTo(const TweenTarget& target, double duration, TweenVars fromVars,
                                         TweenVars toVars);
    // An empty stretch of time.
    static std::shared_ptr<Tween> interval(double duration, const AnimationVars& vars = {});
    // A zero-length tween that calls `fn`, with `params`, after `delay` (and, inside a
    // timeline played backwards, when the playhead goes back past it).
    static std::shared_ptr<Tween> call(double delay, TweenCallback::Function fn, ValueList params = {});

    double duration() const override { return duration_; }
    Form form() const { return form_; }
    // The settings it was made with (for a FromTo, the end settings).
    const TweenVars& vars() const { return vars_; }
    const TweenVars& fromVars() const { return fromVars_; }
    Ease ease() const { return ease_; }

    // The targets still alive.
    std::vector<TweenTarget> targets() const;
    template <typename T>
    bool hasTarget(const T* target) const {
        return hasTargetIdentity(TweenTarget::identityOf(target));
    }
    // Stops moving that target; a tween left with none is killed.
    template <typename T>
    void killTarget(const T* target) {
        killTargetIdentity(TweenTarget::identityOf(target));
    }
    bool hasTargetIdentity(const void* identity) const;
    void killTargetIdentity(const void* identity);
    void invalidate() { initialized_ = false; }

protected:
    void renderContents(double totalTime, double time, std::int64_t iteration, RenderMode mode, Phase phase) override;
    bool revivable() const override;

private:
    struct Track {
        int index;
        TweenPropertyKind kind;
        double start;
        double end;
    };
    struct Target {
        TweenTarget target;
        std::vector<Track> tracks;
        std::optional<BezierPath> path;
        std::vector<int> pathIndex;  // property index of each path dimension, -1 when absent
        int pathX = -1;              // dimension of "x" and "y" in the path
        int pathY = -1;
        int rotation = -1;           // property index of "rotation" when auto-rotating
    };

    void initialize();
    void initializeTarget(Target& target);
    void initializePath(Target& target);
    void apply(double eased);

    std::vector<Target> targets_;
    bool madeWithTargets_;
    double duration_;
    TweenVars vars_;
    TweenVars fromVars_;
    Form form_;
    Ease ease_;
    bool initialized_ = false;
    std::vector<double> position_;
    std::vector<double> direction_;
};

}  // namespace lumi
