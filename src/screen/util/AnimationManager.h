#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/value/Value.h"

namespace lumi {

class Animation;
class DisplayObject;
class IEvaluator;

// What an animation plays on: one object, or a resolver the engine asks for each target name
// the animation's definition uses.
struct AnimationTarget {
    std::shared_ptr<DisplayObject> object;
    std::function<std::shared_ptr<DisplayObject>(std::string_view name)> resolver;
};

// A screen's named animations, from the members of its "Animation" resource: it keeps the
// definitions by name, in text order, and plays one on a target on request.
//
// This library holds the bookkeeping that screens rely on; turning a definition into a
// running animation is the animation engine's, which lives in the controls library and
// provides its manager by overriding parseDefinition and createAnimation. Without it every
// held name plays nothing.
class AnimationManager {
public:
    virtual ~AnimationManager() = default;

    // Every member of the object becomes a named definition, parsed with the evaluator. A name
    // already held raises "Duplicate animation name: " and the name, and then nothing of the
    // object is taken. Anything but an object adds nothing.
    void initialize(const Value& animData, IEvaluator* evaluator);
    // Forgets every definition.
    void clear();
    // Creates the animation of that name for the target, with the extra tween values and the
    // evaluator, starts it and returns it; none, and nothing started, for a name not held.
    std::shared_ptr<Animation> playAnimation(std::string_view name, const AnimationTarget& target,
                                             const Value& vars = {}, IEvaluator* evaluator = nullptr);
    bool hasAnimation(std::string_view name) const { return definitions_.find(name) != definitions_.end(); }
    // The names held, sorted by text.
    std::vector<std::string> animationNames() const;

protected:
    // The definition kept for a member of the animation data; by default the raw value.
    virtual Value parseDefinition(std::string_view name, const Value& raw, IEvaluator* evaluator);
    // A started animation of the definition; by default none.
    virtual std::shared_ptr<Animation> createAnimation(const Value& definition, const AnimationTarget& target,
                                                       const Value& vars, IEvaluator* evaluator);

private:
    std::map<std::string, Value, std::less<>> definitions_;
};

}  // namespace lumi
