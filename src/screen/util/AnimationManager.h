#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/value/Value.h"

namespace lumi {

class Animation;
class DisplayObject;
class IEvaluator;

// What an animation plays on: one object, or a resolver the engine asks for each target name
// the animation's definition uses. A resolver must hold what it resolves through weakly: the
// animation may outlive it. `owner` is what the animation belongs to (a screen, a container):
// once it is gone the animation is killed before it draws again.
struct AnimationTarget {
    using Resolver = std::function<std::shared_ptr<DisplayObject>(std::string_view name)>;

    AnimationTarget() = default;
    AnimationTarget(std::shared_ptr<DisplayObject> object, Resolver resolver = {}, std::weak_ptr<void> owner = {})
        : object(std::move(object)), resolver(std::move(resolver)), owner(std::move(owner)) {}

    std::shared_ptr<DisplayObject> object;
    Resolver resolver;
    std::weak_ptr<void> owner;
};

// A screen's named animations, from the members of its "Animation" resource: it keeps the
// definitions by name and makes or plays one on a target on request.
//
// This library holds the bookkeeping that screens rely on; turning a definition into a
// running animation is the animation engine's, which lives in the controls library and
// provides its manager by overriding parseDefinition and createAnimation. Without it every
// held name plays nothing.
class AnimationManager {
public:
    virtual ~AnimationManager() = default;

    // Every member of the object becomes a named definition, parsed with the evaluator, in
    // the object's own order. A name already held raises "Duplicate animation name: " and the
    // first such name, and so does a definition that does not parse (with its own message);
    // then nothing of the object is taken and the names and default stay as they were.
    // Otherwise the name list becomes this object's names, sorted by character codes, and the
    // default its first name. Anything but an object adds nothing.
    void initialize(const Value& animData, IEvaluator* evaluator);
    // Forgets every definition; the name list and the default stay until the next initialize.
    void clear();
    // A new animation of that name for the target, with the extra tween values laid over the
    // definition's; none for a name not held. It runs at once unless its settings say paused.
    std::shared_ptr<Animation> create(std::string_view name, const AnimationTarget& target, const Value& vars = {},
                                      IEvaluator* evaluator = nullptr);
    // create, then play: a paused one plays too.
    std::shared_ptr<Animation> playAnimation(std::string_view name, const AnimationTarget& target,
                                             const Value& vars = {}, IEvaluator* evaluator = nullptr);
    bool hasAnimation(std::string_view name) const { return definitions_.find(name) != definitions_.end(); }
    // The parsed definition, or undefined for a name not held.
    Value getAnimation(std::string_view name) const;
    // The names of the last initialize, sorted by character codes.
    const std::vector<std::string>& animationNames() const { return names_; }
    std::size_t numAnimations() const { return names_.size(); }
    // The first name of the last initialize, in the object's order; none before.
    const std::optional<std::string>& defaultAnimation() const { return defaultAnimation_; }
    bool isInitialized() const { return initialized_; }

protected:
    // The definition kept for a member of the animation data; by default the raw value.
    virtual Value parseDefinition(std::string_view name, const Value& raw, IEvaluator* evaluator);
    // A started animation of the definition; by default none.
    virtual std::shared_ptr<Animation> createAnimation(const Value& definition, const AnimationTarget& target,
                                                       const Value& vars, IEvaluator* evaluator);

private:
    std::map<std::string, Value, std::less<>> definitions_;
    std::vector<std::string> names_;
    std::optional<std::string> defaultAnimation_;
    bool initialized_ = false;
};

}  // namespace lumi
