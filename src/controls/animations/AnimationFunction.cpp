/*
 * Carries out a named call from a timeline by way of a very short tween whose end callbacks do the
 * work. make() builds that tween, and when it ends in either direction the callback locks the
 * child and the source object again and enters call(). There the names are resolved: one found
 * object goes to callOn(), which tries its registered members first, while lists and the empty
 * object go straight to builtIn(). evalParams is shared between making and calling: its presence
 * marks an early child, and make() must fill it before the call reads it.
 */
#include "controls/animations/AnimationFunction.h"

#include "controls/animations/AnimationTargets.h"
#include "platform/display/DisplayObject.h"
#include "platform/reflect/ReflectRegistry.h"
#include "platform/trace/DebugTrace.h"
#include "platform/tween/Tween.h"
#include "screen/util/AnimationUtil.h"
#include "screen/util/IEvaluator.h"

namespace lumi {
namespace {

// The placeholder's length: long enough to be passed, in both directions, as a stretch.
constexpr double kPlaceholderSeconds = 0.001;

bool isExpression(const Value& v) {
    const auto text = v.asString();
    return text && text->starts_with("(");
}

}  // namespace

// Works on a copy because params is the template for later makings and must keep its expression
// texts.
ValueList AnimationFunction::evaluatedParams(IEvaluator* with) const {
    if (!with) return params;
    ValueList out = params;
    for (Value& v : out) {
        if (isExpression(v)) v = with->evaluate(v);
    }
    return out;
}

std::shared_ptr<Animation> AnimationFunction::make(const AnimationTarget& source, const Value& definitionTarget,
                                                   IEvaluator* makingEvaluator,
                                                   std::shared_ptr<const ReflectRegistry> registry) {
    // The assignment leaves the optional engaged, so evaluatesEarly() stays true for later
    // makings. A child has one such list, which each making replaces.
    if (evaluatesEarly()) evalParams = evaluatedParams(makingEvaluator);
    // What the call keeps of the source: the object weakly, so that a call due after its
    // screen or container is gone finds nothing; a resolver holds its own handle weakly.
    std::weak_ptr<DisplayObject> object = source.object;
    // After lock() a source that never had an object looks the same as one whose object has died.
    // This flag tells them apart: the first may still resolve names through its resolver, the
    // second must do nothing.
    const bool hadObject = static_cast<bool>(source.object);
    auto resolver = source.resolver;
    // shared_from_this() needs the child to be owned by a shared_ptr already, otherwise it throws;
    // childFrom() creates it with make_shared.
    std::weak_ptr<const AnimationFunction> self = shared_from_this();
    auto carryOut = [self, object, hadObject, resolver, definitionTarget, registry](Animation&, const ValueList&) {
        auto child = self.lock();
        if (!child) return;
        AnimationTarget live{object.lock(), resolver, {}};
        if (hadObject && !live.object) return;
        child->call(live, definitionTarget, registry.get());
    };
    AnimationVars vars;
    // With a delay of 2 the forward call comes at 2.001 s, once the placeholder's own length has
    // passed.
    vars.delay = delay;
    vars.extended = false;
    vars.on(TweenEvent::Complete, carryOut);
    vars.on(TweenEvent::ReverseComplete, carryOut);
    return Tween::interval(kPlaceholderSeconds, vars);
}

void AnimationFunction::call(const AnimationTarget& source, const Value& definitionTarget,
                             const ReflectRegistry* registry) const {
    const Value& names = target.isNullish() ? definitionTarget : target;
    const AnimationTargets targets = AnimationTargets::resolve(source, names, registry);
    // A single name that was not found ends here silently; no debug line is written for it.
    if (targets.none()) return;
    // A list and the empty object have no members of their own.
    if (targets.isList() || targets.isEmptyObject()) {
        builtIn(targets.objects());
        return;
    }
    // front() has an element here: the tests above ruled out an empty result, a list and the empty
    // object.
    callOn(targets.objects().front(), registry);
}

void AnimationFunction::callOn(const std::shared_ptr<DisplayObject>& object, const ReflectRegistry* registry) const {
    Value wrapped;
    bool member = false;
    if (registry) {
        const ReflectResult made = registry->wrap(object);
        if (made.ok()) {
            wrapped = made.value();
            // Registered members are asked before the built-in names, so a class that registers
            // its own "play" gets that one called. A missing registry or a failed wrap leaves
            // member false and leads to the built-ins.
            member = registry->hasMember(wrapped, func);
        }
    }
    if (!member) {
        builtIn({object});
        return;
    }
    if (registry->hasOperation(wrapped, func)) {
        // An early child passes the values stored by make(); any other has its expressions
        // evaluated now, at each call, with the evaluator from parsing.
        const ValueList args = evaluatesEarly() ? *evalParams : evaluatedParams(evaluator);
        const ReflectResult result = registry->callOperation(wrapped, func, args);
        if (!result.ok()) DebugTrace::write("Animation call \"" + func + "\" refused: " + result.message());
        return;
    }
    // A property takes exactly one value.
    if (params.size() != 1) return;
    Value value = params.front();
    if (evaluator && isExpression(value)) value = evaluator->evaluate(value);
    const ReflectResult result = registry->setProperty(wrapped, func, value);
    if (!result.ok()) DebugTrace::write("Animation call \"" + func + "\" refused: " + result.message());
}

void AnimationFunction::builtIn(const std::vector<std::shared_ptr<DisplayObject>>& targets) const {
    if (func == "play" || func == "playAll") {
        // A first parameter that is text names the animation to play. Without parameters, or with
        // a first one of another type, no name is passed on.
        std::optional<std::string> name;
        if (!params.empty()) {
            if (const auto text = params.front().asString()) name = std::string(*text);
        }
        for (const auto& object : targets) {
            AnimationUtil::animate(object, name ? std::optional<std::string_view>(*name) : std::nullopt, {}, true);
        }
        return;
    }
    if (func == "stop") {
        for (const auto& object : targets) AnimationUtil::stop(object);
        return;
    }
    DebugTrace::write("Animation call \"" + func + "\": no such operation or property on its target");
}

}  // namespace lumi
