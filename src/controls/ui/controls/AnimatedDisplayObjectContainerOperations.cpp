// The operations timelines call by name: moving, re-parenting and arcing controls, context
// values, template instances and chained animations.
#include "controls/animations/AnimationSettings.h"
#include "controls/animations/util/ControlsAnimationUtil.h"
#include "controls/ui/controls/AnimatedDisplayObjectContainer.h"
#include "core/schedule/BaseProcessManager.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/reflect/ReflectRegistry.h"
#include "platform/trace/DebugTrace.h"
#include "platform/tween/Tween.h"
#include "platform/value/Object.h"
#include "screen/util/DataModel.h"
#include "screen/util/IAnimatedContainer.h"
#include "screen/view/BaseLayoutView.h"
#include "screen/view/ScreenServices.h"

namespace lumi::controls {
namespace {

// Quotes the name, so that an object with an empty name ('') can be told from one that was not
// found (none).
std::string described(const std::shared_ptr<DisplayObject>& object) {
    return object ? "'" + object->name() + "'" : "none";
}

}  // namespace

void AnimatedDisplayObjectContainer::moveTo(std::string_view controlId, std::string_view toControlId) {
    // Both lookups are asked to raise on failure and are done before the move, so one wrong name
    // leaves everything in place.
    ControlsAnimationUtil::moveTo(required(controlId), required(toControlId), false);
}

std::shared_ptr<DisplayObject> AnimatedDisplayObjectContainer::adoptChild(std::string_view szParent,
                                                                          std::string_view szChild,
                                                                          bool bMaintainPosition) {
    // A control that is found but can't hold children also counts as no parent, and the trace then
    // shows it as "none".
    const auto parent = std::dynamic_pointer_cast<DisplayObjectContainer>(findControl(szParent, false));
    const auto child = findControl(szChild, false);
    if (!parent || !child) {
        DebugTrace::write("adoptChild(" + std::string(szParent) + ", " + std::string(szChild) + ", " +
                          (bMaintainPosition ? "true" : "false") + ") on ADOC '" + name() + "'");
        DebugTrace::write("adoptChild found the parent container " + described(parent) + " and the child " +
                          described(child));
        return nullptr;
    }
    // The child's origin keeps its place on the stage: through its old parent to the stage and
    // back through its new one.
    std::optional<Point> onStage;
    // Taken before addChild(), after which parent() is the new one. With unscaled, unrotated
    // parents, a child at (10, 20) in a parent at (100, 50) stands at (110, 70) on the stage; in a
    // new parent at (30, 30) it gets (80, 40). Rotation and scale are not adjusted. A child
    // without a parent has no place to keep, so its x and y stay as they are.
    if (bMaintainPosition && child->parent()) onStage = child->parent()->localToGlobal(Point{child->x(), child->y()});
    parent->addChild(child);
    if (onStage) {
        const Point local = parent->globalToLocal(*onStage);
        child->setX(local.x);
        child->setY(local.y);
    }
    return child;
}

void AnimatedDisplayObjectContainer::arcTo(std::string_view controlId, std::string_view toControlId, double duration,
                                           const Value& vars, double curvePercent, double curvePercentVariance,
                                           double initialAngleOffset, double initialAngleVariance, bool autoRotate) {
    const auto control = required(controlId);
    const auto to = required(toControlId);
    // Shown at once, because the arc begins where the control already stands; arcFrom() has to
    // wait.
    control->setVisible(true);
    TweenVars settings = AnimationSettings::tweenVars(AnimationSettings::process(vars, {}, this), false);
    // Ties the tween to the container: dispose() resets alive_, and the tween ends with it.
    settings.owner = alive_;
    const auto tween = ControlsAnimationUtil::arcToOther(control, to, duration, std::move(settings), curvePercent,
                                                         curvePercentVariance, initialAngleOffset,
                                                         initialAngleVariance, autoRotate);
    // Nothing is entered in the container's own list of plays, so the owner set above is what
    // bounds the tween's life.
    if (const auto scheduler = scheduler_.lock(); scheduler && tween) scheduler->addUntrackedTween(tween);
}

void AnimatedDisplayObjectContainer::arcFrom(std::string_view controlId, std::string_view fromControlId,
                                             double duration, const Value& vars, double curvePercent,
                                             double curvePercentVariance, double initialAngleOffset,
                                             double initialAngleVariance, bool autoRotate) {
    const auto control = required(controlId);
    // Only the starting point is looked up; the control arcs from there to its own place.
    const auto from = required(fromControlId);
    TweenVars settings = AnimationSettings::tweenVars(AnimationSettings::process(vars, {}, this), false);
    settings.owner = alive_;
    const auto tween = ControlsAnimationUtil::arcFromOther(control, from, duration, std::move(settings), curvePercent,
                                                           curvePercentVariance, initialAngleOffset,
                                                           initialAngleVariance, autoRotate);
    const auto scheduler = scheduler_.lock();
    // Without a scheduler nothing would draw the arc or run the delayed call, so a hidden control
    // stays hidden.
    if (!scheduler) return;
    if (tween) scheduler->addUntrackedTween(tween);
    // Shown once the tween has drawn it at its starting point.
    if (!control->visible()) {
        // Both pointers are weak, so the waiting call keeps neither the control nor the token
        // alive. Both are checked when it runs, because the control may outlive the container and
        // must not be shown after disposal.
        std::weak_ptr<DisplayObject> weak = control;
        std::weak_ptr<void> alive = alive_;
        scheduler->delayCallFrames(
            [weak, alive] {
                const auto shown = weak.lock();
                if (shown && !alive.expired()) shown->setVisible(true);
            },
            1);
    }
}

void AnimatedDisplayObjectContainer::setGlobalPositionAsContext(std::string_view contextBase) {
    const auto screen = screen_.lock();
    if (!screen) return;
    // x and y are in the parent's coordinates, so the parent converts them; converting through the
    // container itself would apply its own transformation too. Without a parent the plain x and y
    // are written.
    const Point p = parent() ? parent()->localToGlobal(Point{x(), y()}) : Point{x(), y()};
    const std::string base(contextBase);
    // A base of "coin" writes "coinX" and "coinY".
    screen->setContextValue(base + "X", Value(p.x));
    screen->setContextValue(base + "Y", Value(p.y));
}

void AnimatedDisplayObjectContainer::setPositionAsContext(std::string_view contextBase) {
    const auto screen = screen_.lock();
    if (!screen) return;
    const std::string base(contextBase);
    // Written in the parent's coordinates under the same two names setGlobalPositionAsContext()
    // uses, so with one base the later call overwrites the earlier.
    screen->setContextValue(base + "X", Value(x()));
    screen->setContextValue(base + "Y", Value(y()));
}

void AnimatedDisplayObjectContainer::setContext(const Value& context) {
    // Off any screen there is no context to hold the values, and they are dropped.
    if (const auto screen = screen_.lock()) screen->setContextValues(context);
}

void AnimatedDisplayObjectContainer::broadcastContext(std::string_view name) {
    if (const auto screen = screen_.lock()) screen->broadcastContextValue(name);
}

Value AnimatedDisplayObjectContainer::setVariable(std::string_view name, const Value& value) {
    const auto screen = screen_.lock();
    // Without a screen nothing is stored and the caller gets its own value back.
    return screen ? screen->setVariable(name, value) : value;
}

std::shared_ptr<ContextMap> AnimatedDisplayObjectContainer::getVariables() {
    const auto screen = screen_.lock();
    // The caller gets a map in either case, but without a screen it is a new empty one on each
    // call, so what is written into it isn't seen by the next.
    return screen ? screen->getVariables() : std::make_shared<ContextMap>();
}

std::shared_ptr<DisplayObject> AnimatedDisplayObjectContainer::instantiateStyle(std::string_view style,
                                                                                const Value& context,
                                                                                std::string_view onTopOfControlId) {
    const auto screen = screen_.lock();
    if (!screen) return nullptr;
    // An empty id means the container itself; an id that is given but finds nothing raises before
    // an instance is made.
    std::shared_ptr<DisplayObject> onTopOf = onTopOfControlId.empty() ? nullptr : required(onTopOfControlId);
    std::shared_ptr<DisplayObjectContainer> parent =
        onTopOf ? onTopOf->parent() : std::static_pointer_cast<DisplayObjectContainer>(sharedFromThis());
    // Pooled whenever the screen has a bundle; back to its pool by itself only when a context
    // object is given. Layouts rely on instances that stay after their animation has ended.
    const bool pooled = screen->resourceBundle() != nullptr;
    // Any value that isn't nullish counts, even an empty object; only its presence is looked at.
    const bool returnsByItself = !context.isNullish();
    auto instance = screen->instantiateStyle(style, parent, pooled, returnsByItself);
    // The instance shares the control's parent, so x and y can be copied unconverted. They are
    // copied once: the instance does not follow the control afterwards, and scale is not taken
    // over.
    if (instance && onTopOf) {
        instance->setX(onTopOf->x());
        instance->setY(onTopOf->y());
        instance->setRotation(onTopOf->rotation());
    }
    return instance;
}

void AnimatedDisplayObjectContainer::modifyControl(std::string_view controlId, const Value& properties) {
    // Looked up before the other checks, so a wrong name raises even when there is nothing to
    // write.
    const auto control = required(controlId);
    const auto object = properties.asObject();
    const auto screen = screen_.lock();
    // Properties that are no object change nothing, and neither does a call without a screen,
    // whose data model the texts need.
    if (!object || !screen) return;
    const auto registry = ScreenServices::registry();
    const ReflectResult wrapped = registry->wrap(control);
    if (!wrapped.ok()) {
        DebugTrace::write("modifyControl: '" + control->name() + "' is of no registered class");
        return;
    }
    DataModel& data = screen->data();
    for (const auto& [key, raw] : object->members()) {
        Value value = raw;
        // Only texts go through the substitution; numbers, booleans and objects are written as
        // they come.
        if (const auto text = raw.asString()) value = Value(data.contextSubstitution(*text, data.context()));
        // Only what the control's class registers can be written, as bindings write.
        const ReflectResult set = registry->setProperty(wrapped.value(), key.view(), value);
        // A refused property is traced and the loop goes on, so the others are still written and
        // earlier ones are not undone.
        if (!set.ok()) DebugTrace::write("modifyControl \"" + key.str() + "\" refused: " + set.message());
    }
}

std::shared_ptr<DisplayObject> AnimatedDisplayObjectContainer::instantiateAnimatedChild(std::string_view styleName,
                                                                                        std::string_view animation) {
    const auto screen = screen_.lock();
    if (!screen) return nullptr;
    // The two flags are those instantiateStyle() above computes: not pooled, and no return to a
    // pool by itself.
    auto instance = screen->instantiateStyle(styleName, std::static_pointer_cast<DisplayObjectContainer>(sharedFromThis()),
                                             false, false);
    // Goes by the interface, so any animated container will do. A null instance or a plain control
    // fails the cast and is returned without a play. The play comes after the instance has been
    // given its parent, since a container of this class plays nothing off the stage.
    if (auto animated = std::dynamic_pointer_cast<IAnimatedContainer>(instance)) animated->play(animation, true, {});
    return instance;
}

}  // namespace lumi::controls
