/*
 * Builds curved tweens, copies animations, places display objects relative to one another and
 * finds schedulers. The path helpers work out bezier points and hand them to runBasic, which
 * starts a tween on the global clock; the variants that take a second object first convert its
 * position with positionIn and then call arcTo. Copying recurses through nested timelines in
 * copyOf, and only the outermost copy is put on the clock. No state is kept between calls, though
 * arcs draw from the shared random source.
 */
#include "controls/animations/util/ControlsAnimationUtil.h"

#include <cmath>
#include <vector>

#include "core/schedule/MiniProcessManager.h"
#include "core/schedule/ProcessManager.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/random/Random.h"
#include "platform/trace/DebugTrace.h"
#include "platform/tween/DisplayTweenProperties.h"
#include "platform/tween/Timeline.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenClock.h"
#include "platform/ui/Control.h"
#include "screen/view/BaseLayoutView.h"

namespace lumi {
namespace {

BezierSettings::Point at(double x, double y) { return {{"x", x}, {"y", y}}; }

// The path replaces a bezier already in the vars, and the tween is made basic even if the vars ask
// for an extended one.
std::shared_ptr<Tween> runBasic(const std::shared_ptr<DisplayObject>& target, double duration, TweenVars vars,
                                BezierSettings path) {
    vars.bezier = std::move(path);
    vars.extended = false;
    return TweenClock::global().to(TweenTarget(target), duration, std::move(vars));
}

// Where an object stands, in the coordinates of `space`'s parent (the stage's when it has none).
Point positionIn(const DisplayObject& object, const DisplayObject& space) {
    const Point own{object.x(), object.y()};
    const Point global = object.parentPointer() ? object.parentPointer()->localToGlobal(own) : own;
    return space.parentPointer() ? space.parentPointer()->globalToLocal(global) : global;
}

// An unplaced copy; a timeline's children are copied into it at its time 0.
std::shared_ptr<Animation> copyOf(const Animation& source, const std::shared_ptr<DisplayObject>& newTarget) {
    if (const auto* timeline = dynamic_cast<const Timeline*>(&source)) {
        // The stored vars are what the timeline was made with; the values it has now are laid over
        // them, so changes made since then are copied too.
        AnimationVars vars = timeline->vars();
        vars.extended = timeline->extended();
        vars.autoRemoveChildren = timeline->autoRemoveChildren();
        vars.delay = timeline->delay();
        vars.paused = timeline->paused();
        vars.timeScale = timeline->timeScale();
        // Repeat, yoyo and reversal are taken over from extended timelines alone.
        if (timeline->extended()) {
            vars.repeat = timeline->repeat();
            vars.repeatDelay = timeline->repeatDelay();
            vars.reversed = timeline->reversed();
            vars.yoyo = timeline->yoyo();
        }
        auto copy = Timeline::make(vars);
        // Nested timelines copy their own children, so only the direct ones are copied here.
        std::vector<std::shared_ptr<Animation>> children;
        for (const auto& child : timeline->children(false)) {
            if (auto made = copyOf(*child, newTarget)) children.push_back(std::move(made));
        }
        copy->add(children, TimelinePosition(0), Timeline::Align::Start);
        return copy;
    }
    if (const auto* tween = dynamic_cast<const Tween*>(&source)) {
        // A new target replaces the whole target list, so a tween of several objects becomes a
        // tween of one.
        std::vector<TweenTarget> targets = newTarget ? std::vector<TweenTarget>{TweenTarget(newTarget)} : tween->targets();
        TweenVars vars = tween->vars();
        vars.extended = tween->extended();
        vars.paused = tween->paused();
        return Tween::make(std::move(targets), tween->duration(), std::move(vars), tween->form(), tween->fromVars());
    }
    // An animation that is neither a timeline nor a tween has no copy; inside a timeline such a
    // child is left out.
    return nullptr;
}

}  // namespace

// Turns the line from start to end by an angle, keeps its length, and puts the control point part
// of the way along the turned line. The end point itself does not move. From (0, 0) to (100, 0)
// with an offset of pi/2, a curvePercent of 0.5 and no variance, the turned line is (0, 100) and
// the control point (0, 50).
std::shared_ptr<Tween> ControlsAnimationUtil::arcTo(const std::shared_ptr<DisplayObject>& target, double duration,
                                                    double startX, double startY, double endX, double endY,
                                                    TweenVars vars, double curvePercent, double curvePercentVariance,
                                                    double initialAngleOffset, double initialAngleVariance,
                                                    bool autoRotate, std::optional<std::string> easeType) {
    double dx = endX - startX, dy = endY - startY;
    double angle = std::atan2(dy, dx) + initialAngleOffset;
    const double distance = std::hypot(dx, dy);
    // Maps a draw from 0..1 to -1..1. With a variance of 0 nothing is drawn, so the random
    // source's sequence is not advanced.
    if (initialAngleVariance != 0) angle += (2 * Random::uniform() - 1) * initialAngleVariance;
    dx = std::cos(angle) * distance;
    dy = std::sin(angle) * distance;
    if (curvePercentVariance != 0) curvePercent += (2 * Random::uniform() - 1) * curvePercentVariance;

    BezierSettings path;
    path.type = BezierSettings::Type::Quadratic;
    path.points = {at(startX, startY), at(startX + dx * curvePercent, startY + dy * curvePercent), at(endX, endY)};
    path.autoRotate = autoRotate;
    // Without a name the path keeps the default curve of its settings.
    if (easeType) path.ease = Ease::find(*easeType);
    return runBasic(target, duration, std::move(vars), std::move(path));
}

std::shared_ptr<Tween> ControlsAnimationUtil::arcToOther(const std::shared_ptr<DisplayObject>& target,
                                                         const std::shared_ptr<DisplayObject>& to, double duration,
                                                         TweenVars vars, double curvePercent,
                                                         double curvePercentVariance, double initialAngleOffset,
                                                         double initialAngleVariance, bool autoRotate) {
    if (!target || !to) return nullptr;
    // The end is measured once, now; the arc does not follow the other object if it moves later.
    const Point end = positionIn(*to, *target);
    return arcTo(target, duration, target->x(), target->y(), end.x, end.y, std::move(vars), curvePercent,
                 curvePercentVariance, initialAngleOffset, initialAngleVariance, autoRotate);
}

std::shared_ptr<Tween> ControlsAnimationUtil::arcFromOther(const std::shared_ptr<DisplayObject>& target,
                                                           const std::shared_ptr<DisplayObject>& from, double duration,
                                                           TweenVars vars, double curvePercent,
                                                           double curvePercentVariance, double initialAngleOffset,
                                                           double initialAngleVariance, bool autoRotate) {
    if (!target || !from) return nullptr;
    // The reverse of arcToOther: the target's present position is the end, so it must already
    // stand where it should come to rest.
    const Point start = positionIn(*from, *target);
    return arcTo(target, duration, start.x, start.y, target->x(), target->y(), std::move(vars), curvePercent,
                 curvePercentVariance, initialAngleOffset, initialAngleVariance, autoRotate);
}

std::shared_ptr<Tween> ControlsAnimationUtil::doSineWave(const std::shared_ptr<DisplayObject>& target, double duration,
                                                         double startX, double startY, double endX, double endY,
                                                         int numArcs, double waveHeight, bool startPeak,
                                                         TweenVars vars) {
    // A negative count is treated as 0, which leaves just the two ends. The line is cut into n + 1
    // steps, so the division below is never by zero.
    const int n = numArcs > 0 ? numArcs : 0;
    const double stepX = (endX - startX) / (n + 1), stepY = (endY - startY) / (n + 1);
    BezierSettings path;
    path.type = BezierSettings::Type::Thru;
    path.curviness = 1;
    path.ease = Ease::find("Linear.easeNone");
    path.points.push_back(at(startX, startY));
    // From (0, 0) to (300, 0) with two arcs, a height of 40 and startPeak, the step is 100 and the
    // points are (0, 0), (100, 20), (200, -20) and (300, 0).
    double offset = (startPeak ? 1 : -1) * waveHeight / 2;
    for (int i = 1; i <= n; ++i) {
        path.points.push_back(at(startX + i * stepX, startY + i * stepY + offset));
        offset = -offset;
    }
    path.points.push_back(at(endX, endY));
    return runBasic(target, duration, std::move(vars), std::move(path));
}

Point ControlsAnimationUtil::getTotalScale(const DisplayObject* object, Point* point) {
    // Starting from 1 makes a null object give a scale of (1, 1), which moveTo relies on for a
    // target without a parent.
    Point total{1, 1};
    for (const DisplayObject* o = object; o; o = o->parentPointer()) {
        total.x *= o->scaleX();
        total.y *= o->scaleY();
    }
    if (point) *point = total;
    return total;
}

std::shared_ptr<DisplayObject> ControlsAnimationUtil::setPivotPoint(const std::shared_ptr<DisplayObject>& object,
                                                                    double pivotX, double pivotY) {
    if (!object) return object;
    double width = object->width(), height = object->height();
    if (const auto* control = dynamic_cast<const ui::Control*>(object.get())) {
        // A control reports its size scaled; its pivot lies in its own units. Its own size is
        // that size divided by its scale, and still known while it is scaled to 0 (as a control
        // about to pop in is).
        width = control->actualWidth();
        height = control->actualHeight();
    }
    // The fractions become lengths here, so a pivotX of 0.5 on a width of 200 gives 100. A later
    // change of size does not move the pivot.
    object->setPivot(width * pivotX, height * pivotY);
    return object;
}

std::shared_ptr<Animation> ControlsAnimationUtil::clone(const std::shared_ptr<Animation>& source,
                                                        const std::shared_ptr<DisplayObject>& newTarget) {
    if (!source) return nullptr;
    const double startTime = source->startTime();
    auto copy = copyOf(*source, newTarget);
    if (!copy) return nullptr;
    // The copy joins the clock before it gets the source's start time, so that the place given by
    // joining is not the one that stays.
    TweenClock::global().add(copy);
    copy->setStartTime(startTime);
    return copy;
}

void ControlsAnimationUtil::moveTo(const std::shared_ptr<DisplayObject>& target, const std::shared_ptr<DisplayObject>& to,
                                   bool scale) {
    if (!target || !to) return;
    const Point place = positionIn(*to, *target);
    target->setPosition(place.x, place.y);
    if (!scale) return;
    const Point wanted = getTotalScale(to.get());
    // Measured from the parent, so the target's own present scale does not count. If the wanted
    // total is 1.5 and the ancestors give 0.5, the target is set to 3.
    const Point above = getTotalScale(target->parentPointer());
    // Under an ancestor scaled to 0 no scale can reach the wanted total, so that axis keeps its
    // own instead of being divided by zero.
    if (above.x != 0) target->setScaleX(wanted.x / above.x);
    if (above.y != 0) target->setScaleY(wanted.y / above.y);
}

std::shared_ptr<BaseProcessManager> ControlsAnimationUtil::getProcessManager(std::string_view name,
                                                                             const std::shared_ptr<DisplayObject>& dsp) {
    ProcessManager* global = ProcessManager::instance();
    // Locking the weak pointer gives shared ownership, or null if no shared pointer owns the
    // scheduler.
    if (name == "global") return global ? global->weak_from_this().lock() : nullptr;
    if (name == "view") {
        if (!dsp) {
            DebugTrace::write("getProcessManager: \"view\" asked without a display object");
            return nullptr;
        }
        // The search begins at the parent, so an object that is itself a screen gets the scheduler
        // of a screen above it, not its own.
        for (auto above = dsp->parent(); above; above = above->parent()) {
            if (auto screen = std::dynamic_pointer_cast<BaseLayoutView>(above)) return screen->viewProcessManager();
        }
        // An object with no parent at all gives null without a trace line; the line is kept for
        // one that is in a tree but under no screen.
        if (dsp->parent()) DebugTrace::write("getProcessManager: \"" + dsp->name() + "\" lies in no screen");
        return nullptr;
    }
    return global ? global->getMiniProcessManager(name) : nullptr;
}

}  // namespace lumi
