#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/geom/Point.h"
#include "platform/tween/TweenVars.h"

namespace lumi {

class Animation;
class BaseProcessManager;
class DisplayObject;
class Tween;

// The animation helpers of the controls: curved and wave paths for tweens, copies of tweens
// and timelines on a new target, placing and pivoting display objects, and schedulers by name.
// The tree walks that play and stop (animate, stop, getAnimationDuration) are the screen
// library's AnimationUtil. Tweens made here run on the game's tween clock.
class ControlsAnimationUtil {
public:
    // A running basic to-tween of the target along a quadratic curve from the start to the
    // end. The control point lies curvePercent of the distance out, in the direction of the
    // end turned by initialAngleOffset radians; each variance moves its figure by up to that
    // much either way, drawn from the program's random source, so that with the defaults the
    // start direction deviates by up to 1.5 rad and the control point lies 40 to 60 % out.
    // With autoRotate the target's rotation follows the direction of travel; easeType names
    // the path's curve.
    static std::shared_ptr<Tween> arcTo(const std::shared_ptr<DisplayObject>& target, double duration, double startX,
                                        double startY, double endX, double endY, TweenVars vars = {},
                                        double curvePercent = 0.5, double curvePercentVariance = 0.1,
                                        double initialAngleOffset = 0, double initialAngleVariance = 1.5,
                                        bool autoRotate = false, std::optional<std::string> easeType = {});
    // From the target's position to that of `to`, converted into the target's parent's
    // coordinates through the stage's.
    static std::shared_ptr<Tween> arcToOther(const std::shared_ptr<DisplayObject>& target,
                                             const std::shared_ptr<DisplayObject>& to, double duration,
                                             TweenVars vars = {}, double curvePercent = 0.5,
                                             double curvePercentVariance = 0.1, double initialAngleOffset = 0,
                                             double initialAngleVariance = 1.5, bool autoRotate = false);
    // From the position of `from`, converted the same way, to the target's own.
    static std::shared_ptr<Tween> arcFromOther(const std::shared_ptr<DisplayObject>& target,
                                               const std::shared_ptr<DisplayObject>& from, double duration,
                                               TweenVars vars = {}, double curvePercent = 0.5,
                                               double curvePercentVariance = 0.1, double initialAngleOffset = 0,
                                               double initialAngleVariance = 1.5, bool autoRotate = false);
    // A running basic to-tween through numArcs points evenly spaced between the start and the
    // end, each half waveHeight off the straight line in y, alternately (the first below, +y,
    // with startPeak), with curviness 1 and the linear curve.
    static std::shared_ptr<Tween> doSineWave(const std::shared_ptr<DisplayObject>& target, double duration,
                                             double startX, double startY, double endX, double endY, int numArcs,
                                             double waveHeight, bool startPeak = true, TweenVars vars = {});

    // The object's scale multiplied by all its ancestors', also written to `point` when given.
    static Point getTotalScale(const DisplayObject* object, Point* point = nullptr);
    // Sets the pivot to those fractions of the width and height (for a control of the UI kit,
    // its size without its own scale) and returns the object.
    static std::shared_ptr<DisplayObject> setPivotPoint(const std::shared_ptr<DisplayObject>& object, double pivotX,
                                                        double pivotY);
    // A copy of a tween or timeline on the new target (none: the source's targets), on the
    // tween clock at the source's start time, with its duration, settings and paused state; a
    // timeline's children are copied likewise and all placed at its time 0. None for anything
    // else.
    static std::shared_ptr<Animation> clone(const std::shared_ptr<Animation>& source,
                                            const std::shared_ptr<DisplayObject>& newTarget = nullptr);
    // Places the target where `to` stands, in the target's parent's coordinates; with `scale`
    // its scale makes its total scale that of `to`.
    static void moveTo(const std::shared_ptr<DisplayObject>& target, const std::shared_ptr<DisplayObject>& to,
                       bool scale = true);
    // "global": the global scheduler; "view": that of the nearest screen above `dsp` (none, with
    // a trace line, without one); any other name: the global scheduler's mini scheduler of that
    // id. None when there is none.
    static std::shared_ptr<BaseProcessManager> getProcessManager(std::string_view name,
                                                                 const std::shared_ptr<DisplayObject>& dsp = nullptr);
};

}  // namespace lumi
