// Making live animations from a parsed definition.
#include "controls/animations/AnimationFunction.h"
#include "controls/animations/AnimationSettings.h"
#include "controls/animations/AnimationSound.h"
#include "controls/animations/AnimationTween.h"
#include "platform/error/Error.h"
#include "platform/reflect/ReflectRegistry.h"
#include "platform/tween/Timeline.h"
#include "platform/tween/TweenClock.h"
#include "platform/value/Object.h"
#include "screen/view/ScreenServices.h"

namespace lumi {
namespace {

// A word other than these two, an empty one included, gives Normal, so an unknown alignment raises
// no error here.
Timeline::Align alignOf(std::string_view align) {
    if (align == "sequence") return Timeline::Align::Sequence;
    if (align == "start") return Timeline::Align::Start;
    return Timeline::Align::Normal;
}

}  // namespace

// Puts just the outermost animation on the global clock. Nested ones come from make as well, but
// addChildren hands them to their timeline, which runs them; putting them on the clock here too
// would give them a second parent. A null from make is passed on and nothing is added.
std::shared_ptr<Animation> AnimationTween::createTween(const AnimationTarget& targets, const Value& vars,
                                                       IEvaluator* evaluator) {
    auto made = make(targets, vars, evaluator, ScreenServices::registry(), targets.owner);
    if (made) TweenClock::global().add(made);
    return made;
}

// Picks the maker by type and calls itself through addChildren for nested definitions, so one call
// builds a whole tree. The owner is moved into the settings of the animation made here.
std::shared_ptr<Animation> AnimationTween::make(const AnimationTarget& source, const Value& vars,
                                                IEvaluator* evaluator,
                                                const std::shared_ptr<const ReflectRegistry>& registry,
                                                std::weak_ptr<void> owner) {
    std::shared_ptr<Animation> made;
    if (type == TWEEN || type == TWEEN_PLUS) {
        made = makeTween(source, vars, evaluator, registry, type == TWEEN_PLUS, std::move(owner));
    } else if (type == TIMELINE || type == TIMELINE_PLUS) {
        AnimationVars settings = AnimationSettings::animationVars(AnimationSettings::process(data, vars, evaluator),
                                                                  type == TIMELINE_PLUS);
        settings.owner = std::move(owner);
        auto timeline = Timeline::make(settings);
        addChildren(*timeline, source, evaluator, registry);
        made = timeline;
    } else if (type == PAUSE) {
        AnimationVars settings = AnimationSettings::animationVars(AnimationSettings::process(data, vars, evaluator), false);
        settings.owner = std::move(owner);
        made = Tween::interval(duration, settings);
    } else {
        // Nothing on the way up catches this, so one nested definition of another type ends the
        // making of the whole tree.
        throw Error("Unsupported tween type: " + type);
    }
    // Runs for nested definitions too, so a child carries its own scale inside its timeline. The
    // check for null is needed because a basic tween without targets is not made.
    if (made && timeScale != 1) made->setTimeScale(timeScale);
    return made;
}

// Chooses the tween's form from what the definition holds: a data object gives To, and from and to
// are then not read; otherwise from alone gives From, from with to gives FromTo, and the rest give
// To.
std::shared_ptr<Animation> AnimationTween::makeTween(const AnimationTarget& source, const Value& vars,
                                                     IEvaluator* evaluator,
                                                     const std::shared_ptr<const ReflectRegistry>& registry,
                                                     bool extended, std::weak_ptr<void> owner) {
    // The owner is copied rather than moved because FromTo calls this twice, and a move would
    // leave the second settings without one.
    auto settingsFor = [&](const Value& values, const Value& extra) {
        TweenVars out = AnimationSettings::tweenVars(AnimationSettings::process(values, extra, evaluator), extended);
        out.owner = owner;
        return out;
    };
    if (const auto settings = data.asObject()) {
        // Made with no source at all: the definition itself is marked, so every later
        // making from it starts paused too.
        if (!source.object && !source.resolver) settings->set("paused", Value(true));
        // Settings are processed after the mark above is set, so this making already sees it.
        const AnimationTargets targets = AnimationTargets::resolve(source, target, registry.get());
        return Tween::make(targets.tweenTargets(), duration, settingsFor(data, vars), Tween::Form::To);
    }
    const AnimationTargets targets = AnimationTargets::resolve(source, target, registry.get());
    if (!from.isNullish()) {
        if (to.isNullish()) return Tween::make(targets.tweenTargets(), duration, settingsFor(from, vars), Tween::Form::From);
        // The caller's vars go with the end values; the start values are processed without them.
        return Tween::make(targets.tweenTargets(), duration, settingsFor(to, vars), Tween::Form::FromTo,
                           settingsFor(from, Value()));
    }
    // An extended tween is still made when there are no targets, while a basic one is dropped.
    if (!extended && targets.none()) return nullptr;
    return Tween::make(targets.tweenTargets(), duration, settingsFor(to, vars), Tween::Form::To);
}

// Gathers the children in definition order and adds them in one call, so that alignment and
// stagger work across the whole set.
void AnimationTween::addChildren(Timeline& timeline, const AnimationTarget& source, IEvaluator* evaluator,
                                 const std::shared_ptr<const ReflectRegistry>& registry) {
    std::vector<std::shared_ptr<Animation>> items;
    // A child of a kind not tested for below is passed over without an error.
    for (const auto& child : tweens) {
        if (auto nested = std::dynamic_pointer_cast<AnimationTween>(child)) {
            // Nested animations get neither the caller's vars nor its owner; both stay with the
            // outermost one.
            if (auto made = nested->make(source, Value(), evaluator, registry, {})) items.push_back(std::move(made));
        } else if (auto call = std::dynamic_pointer_cast<AnimationFunction>(child)) {
            items.push_back(call->make(source, target, evaluator, registry));
        } else if (auto sound = std::dynamic_pointer_cast<AnimationSound>(child)) {
            if (auto made = sound->make()) items.push_back(std::move(made));
        }
    }
    if (items.empty()) return;
    // A position that cannot be read puts the children at the timeline's end.
    const TimelinePosition at = TimelinePosition::fromValue(position).value_or(TimelinePosition::end());
    timeline.add(items, at, alignOf(align), stagger);
}

}  // namespace lumi
