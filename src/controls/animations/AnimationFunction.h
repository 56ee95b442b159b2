#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "controls/animations/AnimationData.h"
#include "platform/value/Value.h"
#include "platform/value/ValueList.h"
#include "screen/util/AnimationManager.h"

namespace lumi {

class Animation;
class DisplayObject;
class IEvaluator;
class ReflectRegistry;

// A function-call child of a timeline definition: when the timeline passes it (either way) it
// calls an operation or sets a property of its target by name, or plays or stops the target's
// subtree ("play", "playAll", "stop").
//
// What a call may reach is what the classes of its targets register: operations and properties
// of the registry's per-class tables, nothing else, so downloaded data cannot call into what
// no class offered for it. A name the tables lack does nothing and writes one debug line; a
// value the property does not take is refused by the registry and written as a debug line too.
class AnimationFunction : public AnimationData, public std::enable_shared_from_this<AnimationFunction> {
public:
    // A text, or none for the definition's own target.
    Value target;
    std::string func;
    double delay = 0;  // seconds
    // The parameters of the latest making, for a child that evaluates early; none otherwise.
    std::optional<ValueList> evalParams;
    // The evaluator given when the definition was parsed; it must outlive the definition.
    IEvaluator* evaluator = nullptr;
    ValueList params;

    bool evaluatesEarly() const { return evalParams.has_value(); }

    // The parameters with every text beginning with "(" replaced by the evaluator's result;
    // the child's own list stays as it is. Without an evaluator the list as it is.
    ValueList evaluatedParams(IEvaluator* with) const;

    // The placeholder that carries out the call: 0.001 s after the child's delay, calling on
    // its completion and on its reverse completion. A child that evaluates early takes its
    // parameters now, with the making's evaluator. The placeholder holds the child and the
    // target source's object weakly: once either is gone the call does nothing.
    std::shared_ptr<Animation> make(const AnimationTarget& source, const Value& definitionTarget,
                                    IEvaluator* makingEvaluator, std::shared_ptr<const ReflectRegistry> registry);

    // Carries out the call on the targets found for the source.
    void call(const AnimationTarget& source, const Value& definitionTarget, const ReflectRegistry* registry) const;

private:
    void callOn(const std::shared_ptr<DisplayObject>& object, const ReflectRegistry* registry) const;
    // "play", "playAll" and "stop" on each target; any other name does nothing.
    void builtIn(const std::vector<std::shared_ptr<DisplayObject>>& targets) const;
};

}  // namespace lumi
