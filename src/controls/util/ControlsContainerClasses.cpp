/*
 * Describes the animated container to the reflection registry, so that layouts and expressions can
 * create it and call it by name. The container does the work; the code here is a thin layer of
 * lambdas between script values and C++ types. The small helpers turn optional texts and lists of
 * texts into script values and back. For the operations, the lambdas supply a default for each
 * optional argument, so the defaults that scripts see are set here.
 */
#include "controls/util/ControlsContainerClasses.h"

#include <optional>
#include <string>
#include <vector>

#include "controls/ui/controls/AnimatedDisplayObjectContainer.h"
#include "platform/display/DisplayObject.h"
#include "platform/reflect/ReflectClassBuilder.h"
#include "platform/reflect/ReflectRegistry.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/value/Array.h"
#include "screen/expression/EvalValues.h"

namespace lumi {
namespace {

using C = controls::AnimatedDisplayObjectContainer;

// The way back from textOf: none becomes null, while an empty text stays a text. A property that
// was never set thus reads as null and can be assigned back unchanged.
Value optionalText(const std::optional<std::string>& text) { return text ? Value(*text) : Value::null(); }

// A text, or none for null, absent and anything that is not a text.
std::optional<std::string> textOf(const Value& v) {
    if (const auto text = v.asString()) return std::string(*text);
    return std::nullopt;
}

// Items that are not texts are skipped, so the result can be shorter than the list: "a", 3, "b"
// gives "a" and "b". A value that is not an array gives no texts at all, and assigning one to
// names then sets an empty list.
std::vector<std::string> textsOf(const ListValue& list) {
    std::vector<std::string> out;
    if (const auto array = list.value.asArray()) {
        for (std::size_t i = 0; i < array->size(); ++i) {
            if (const auto text = array->at(i).asString()) out.emplace_back(*text);
        }
    }
    return out;
}

// A new array at each read. Pushing to it does not add a name to the container; the changed list
// has to be assigned to names.
ListValue listOf(const std::vector<std::string>& texts) {
    auto array = Array::make();
    for (const auto& text : texts) array->push(Value(text));
    return ListValue(Value(array));
}

}  // namespace

// V marks an argument of any type that may be left out; the lambdas then pass a default Value.
// startPlaying, processManagerName and when are all read and written through optionalText and
// textOf, so assigning null or a number to them clears them. instanceId is handed out as a double,
// the form numbers take in script values here.
void registerControlsContainerElements(ReflectRegistry& registry) {
    using V = std::optional<Value>;
    registry.add(
        ReflectClassBuilder<C>("ui.controls.AnimatedDisplayObjectContainer")
            .group(kLayoutElements)
            .extends<ui::LayoutGroup>()
            .constructor<>()
            .property<ListValue>(
                "names", [](const C& c) { return listOf(c.names()); },
                [](C& c, const ListValue& list) { c.setNames(textsOf(list)); })
            .property<Value>(
                "startPlaying", [](const C& c) { return optionalText(c.startPlaying()); },
                [](C& c, const Value& v) { c.setStartPlaying(textOf(v)); })
            .property("queuedAnimation", &C::queuedAnimation,
                      [](C& c, std::string name) { c.setQueuedAnimation(std::move(name)); })
            .property<Value>(
                "processManagerName", [](const C& c) { return optionalText(c.processManagerName()); },
                [](C& c, const Value& v) { c.setProcessManagerName(textOf(v)); })
            .property<Value>(
                "when", [](const C& c) { return optionalText(c.when()); }, [](C& c, const Value& v) { c.setWhen(textOf(v)); })
            .readOnly("instanceId", [](const C& c) { return static_cast<double>(c.instanceId()); })
            .operation("play",
                       [](C& c, std::optional<std::string> name, std::optional<bool> stopCurrent, V vars) {
                           // play() without arguments calls the container with an empty name, true
                           // and a default Value. stop, isPlaying and hasAnimation also pass an
                           // empty name when none is given, so the container alone decides what
                           // the empty name stands for.
                           c.play(name.value_or(""), stopCurrent.value_or(true), vars.value_or(Value()));
                       })
            .operation("playIf",
                       [](C& c, std::string name, Value condition, std::optional<bool> stopCurrent, V vars) {
                           // The condition arrives as a value of any type and is reduced to a bool
                           // by EvalValues::truthy, so the container never sees the original. It
                           // is a required argument, unlike the two after it.
                           c.playIf(name, EvalValues::truthy(condition), stopCurrent.value_or(true),
                                    vars.value_or(Value()));
                       })
            .operation("playQueued",
                       [](C& c, std::optional<bool> stopCurrent, V vars) {
                           c.playQueued(stopCurrent.value_or(true), vars.value_or(Value()));
                       })
            .operation("playQueuedIf",
                       [](C& c, Value condition, std::optional<bool> stopCurrent, V vars) {
                           // There is no name here, so the condition comes first; in playIf it is
                           // the second argument.
                           c.playQueuedIf(EvalValues::truthy(condition), stopCurrent.value_or(true),
                                          vars.value_or(Value()));
                       })
            .operation("playAll", [](C& c) { c.playAll(); })
            .operation("stop", [](C& c, std::optional<std::string> name) { c.stop(name.value_or("")); })
            .operation("isPlaying", [](const C& c, std::optional<std::string> name) { return c.isPlaying(name.value_or("")); })
            .operation("hasAnimation",
                       [](const C& c, std::optional<std::string> name) { return c.hasAnimation(name.value_or("")); })
            .operation("onComplete", [](C& c) { c.onComplete(); })
            .operation("moveTo", [](C& c, std::string id, std::string to) { c.moveTo(id, to); })
            .operation("adoptChild",
                       [](C& c, std::string parent, std::string child, std::optional<bool> maintain) {
                           // The container's result is returned to the caller, so it must stay a
                           // return and not a plain call.
                           return c.adoptChild(parent, child, maintain.value_or(true));
                       })
            .operation("arcTo",
                       [](C& c, std::string id, std::string to, double duration, V vars, std::optional<double> percent,
                          std::optional<double> variance, std::optional<double> angle,
                          std::optional<double> angleVariance, std::optional<bool> autoRotate) {
                           // Arguments are matched by position, so giving an angle means giving
                           // vars, percent and variance as well. arcTo("coin", "slot", 2) reaches
                           // the container with a default Value, 0.5, 0.1, 0, 1.5 and false after
                           // the duration.
                           c.arcTo(id, to, duration, vars.value_or(Value()), percent.value_or(0.5),
                                   variance.value_or(0.1), angle.value_or(0), angleVariance.value_or(1.5),
                                   autoRotate.value_or(false));
                       })
            .operation("arcFrom",
                       [](C& c, std::string id, std::string from, double duration, V vars,
                          std::optional<double> percent, std::optional<double> variance, std::optional<double> angle,
                          std::optional<double> angleVariance, std::optional<bool> autoRotate) {
                           // The same defaults as in arcTo, written out a second time. A change to
                           // one of them has to be made in both places if the two are to keep
                           // behaving alike.
                           c.arcFrom(id, from, duration, vars.value_or(Value()), percent.value_or(0.5),
                                     variance.value_or(0.1), angle.value_or(0), angleVariance.value_or(1.5),
                                     autoRotate.value_or(false));
                       })
            .operation("setGlobalPositionAsContext", [](C& c, std::string base) { c.setGlobalPositionAsContext(base); })
            .operation("setPositionAsContext", [](C& c, std::string base) { c.setPositionAsContext(base); })
            .operation("setContext", [](C& c, Value context) { c.setContext(context); })
            .operation("broadcastContext", [](C& c, std::string name) { c.broadcastContext(name); })
            .operation("setVariable", [](C& c, std::string name, Value value) { return c.setVariable(name, value); })
            .operation("instantiateStyle",
                       [](C& c, std::string style, V context, std::optional<std::string> onTopOf) {
                           // Without a context a default Value is passed, and without onTopOf an
                           // empty text.
                           return c.instantiateStyle(style, context.value_or(Value()), onTopOf.value_or(""));
                       })
            .operation("modifyControl", [](C& c, std::string id, Value properties) { c.modifyControl(id, properties); })
            .operation("instantiateAnimatedChild", [](C& c, std::string style, std::string animation) {
                // Both names are required here, and the result goes back to the script.
                return c.instantiateAnimatedChild(style, animation);
            }));
}

}  // namespace lumi
