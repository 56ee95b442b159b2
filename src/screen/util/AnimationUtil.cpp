/*
 * Walks a display tree recursively to start animations, stop them or find how long one lasts.
 * animate packs its arguments into a Walk, whose visit tests each node for the playable interfaces
 * by dynamic_cast before going down to the children, and it schedules the callback itself when
 * nothing played. stop and getAnimationDuration recurse on their own and share no state with it.
 */
#include "screen/util/AnimationUtil.h"

#include <vector>

#include "core/record/FunctionValue.h"
#include "core/schedule/ProcessManager.h"
#include "platform/algorithm/ScratchVector.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/error/Error.h"
#include "platform/event/Event.h"
#include "platform/tween/TweenClock.h"
#include "platform/value/Object.h"
#include "screen/util/IAnimatedContainer.h"
#include "screen/util/IAnimationStoppable.h"
#include "screen/util/IParticleEmitter.h"
#include "screen/util/ISkeletalAnimationElement.h"

namespace lumi {
namespace {

struct Walk {
    std::optional<std::string_view> animation;
    // A reference to animate's own parameter. The Walk is a temporary that is gone before animate
    // moves that callback away, so it must not be stored beyond the call.
    const AnimationUtil::Callback& onComplete;
    bool all;
    std::optional<std::string_view> skinName;
    bool loop;

    // `animated` carries the result so far into the node and out again; a true is not turned back
    // to false, so the last return tells whether anything played.
    bool visit(const std::shared_ptr<DisplayObject>& node, bool animated) const {
        if (!node) return animated;
        if (auto* container = dynamic_cast<IAnimatedContainer*>(node.get());
            container && animation && container->hasAnimation(*animation)) {
            // The key stands even without a callback: this play does not raise the
            // container's own completion event.
            auto vars = Object::make();
            // The callback is captured by copy, because the function value can outlive this walk
            // and the reference it holds.
            vars->set("onComplete", onComplete ? Value(std::make_shared<FunctionValue>([f = onComplete](std::span<const Value>) {
                                                     f();
                                                     return Value();
                                                 }))
                                               : Value::null());
            container->play(*animation, true, Value(vars));
            animated = true;
        }
        if (auto* skeletal = dynamic_cast<ISkeletalAnimationElement*>(node.get())) {
            if (skinName) skeletal->setSkin(*skinName);
            if (animation && skeletal->hasAnimation(*animation)) {
                // Registered before the play, so a completion raised while it starts is heard too;
                // the emitter below keeps the same order.
                if (onComplete) skeletal->addOnComplete(onComplete);
                skeletal->playAnimation(*animation, loop);
                return true;
            }
        }
        if (auto* emitter = dynamic_cast<IParticleEmitter*>(node.get())) {
            if (onComplete) node->addEventListenerOnce(Event::COMPLETE, [f = onComplete](Event&) { f(); });
            emitter->start(0);
            return true;
        }
        const auto container = std::dynamic_pointer_cast<DisplayObjectContainer>(node);
        if (!container) return animated;
        const int count = container->numChildren();
        for (int i = 0; i < count; ++i) {
            // Also stops a container that has just played itself: without `all` it returns here
            // before its first child.
            if (!all && animated) return true;
            // A play may have taken children away.
            if (i >= container->numChildren()) break;
            const std::shared_ptr<DisplayObject> child = container->getChildAt(i);
            animated = visit(child, animated);
        }
        return animated;
    }
};

}  // namespace

bool AnimationUtil::animate(const std::shared_ptr<DisplayObject>& target, std::optional<std::string_view> animation,
                            Callback onComplete, bool all, bool animated, std::optional<std::string_view> skinName,
                            bool loop) {
    if (all && onComplete)
        throw Error("Can't play multiple animations an supply an onComplete callback function.", 0, "ArgumentError");
    const bool played = Walk{animation, onComplete, all, skinName, loop}.visit(target, animated);
    if (!played && onComplete) {
        // Nothing will call back: the caller still hears on the next frame.
        if (ProcessManager* scheduler = ProcessManager::instance()) {
            scheduler->delayCall(std::move(onComplete), 0);
        } else {
            TweenClock::global().delayedCall(0, [f = std::move(onComplete)](Animation&, const ValueList&) { f(); });
        }
    }
    return played;
}

void AnimationUtil::stop(const std::shared_ptr<DisplayObject>& target) {
    if (!target) return;
    if (auto* stoppable = dynamic_cast<IAnimationStoppable*>(target.get())) stoppable->stopAnimation();
    const auto container = std::dynamic_pointer_cast<DisplayObjectContainer>(target);
    if (!container) return;
    // A copy of the child list: a stop may change it.
    ScratchVector<std::shared_ptr<DisplayObject>> children;
    children->assign(container->children().begin(), container->children().end());
    for (const auto& child : *children) {
        // The copied pointers keep each child alive even when an earlier stop took it out, and the
        // parent check then passes over it.
        if (child->parent() == container) stop(child);
    }
}

double AnimationUtil::getAnimationDuration(const std::shared_ptr<DisplayObject>& target,
                                           std::optional<std::string_view> animation) {
    if (!target) return 0;
    double result = 0;
    if (auto* skeletal = dynamic_cast<ISkeletalAnimationElement*>(target.get());
        skeletal && animation && skeletal->hasAnimation(*animation))
        result = skeletal->getDuration(*animation);
    // A length of 0 counts as not found and the search goes on below this element.
    if (result > 0) return result;
    const auto container = std::dynamic_pointer_cast<DisplayObjectContainer>(target);
    if (!container) return 0;
    const int count = container->numChildren();
    for (int i = 0; i < count; ++i) {
        const std::shared_ptr<DisplayObject> child = container->getChildAt(i);
        const double found = getAnimationDuration(child, animation);
        // The first positive length wins, not the longest: children with 0, 1.5 and 3 seconds give
        // 1.5.
        if (found > 0) return found;
    }
    return 0;
}

}  // namespace lumi
