#pragma once

#include <memory>
#include <vector>

#include "platform/tween/TweenTarget.h"
#include "platform/value/Value.h"
#include "screen/util/AnimationManager.h"

namespace lumi {

class DisplayObject;
class ReflectRegistry;

// What a target name, or a list of names, stands for in a target source.
//
// Each name is looked up by the first rule that applies: the source's resolver function gives
// its result; the source object's registered property of that name gives its value when that
// is a display object; a source object that is an ITargetResolver gives its getControl(name).
// A list gives the targets found, in the order of the names, leaving out names no rule finds.
// Without a name, or without a source, the source object itself stands for the target, or the
// shared empty object when there is no source at all.
class AnimationTargets {
public:
    static AnimationTargets resolve(const AnimationTarget& source, const Value& names, const ReflectRegistry* registry);

    // The target of no source: an object without properties, shared by every definition.
    static const std::shared_ptr<Tweenable>& emptyObject();

    // Nothing was found.
    bool none() const { return !empty_ && !list_ && objects_.empty(); }
    // The shared empty object.
    bool isEmptyObject() const { return empty_; }
    // A list of names was given (its targets may be fewer).
    bool isList() const { return list_; }
    const std::vector<std::shared_ptr<DisplayObject>>& objects() const { return objects_; }
    // What a tween moves.
    std::vector<TweenTarget> tweenTargets() const;

private:
    std::vector<std::shared_ptr<DisplayObject>> objects_;
    bool list_ = false;
    bool empty_ = false;
};

}  // namespace lumi
