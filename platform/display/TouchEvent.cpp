/*
 * Filters the touches an event carries, by two different tests. getTouches, getTouch and
 * interactsWith go by the target stored in each touch, while isOver and getTouchOver run a new hit
 * test on the stage as it is now. A dragged touch can therefore interact with a button without
 * being over it.
 */
#include "platform/display/TouchEvent.h"

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Stage.h"

namespace lumi {

std::vector<Touch> TouchEvent::getTouches(const DisplayObject* target, std::optional<TouchPhase> phase) const {
    std::vector<Touch> out;
    for (const auto& t : touches_)
        if (t.isTouching(target) && (!phase || t.phase() == *phase)) out.push_back(t);
    return out;
}

std::optional<Touch> TouchEvent::getTouch(const DisplayObject* target, std::optional<TouchPhase> phase,
                                          int id) const {
    // The first match in the event's order wins; a negative id accepts any touch.
    for (const auto& t : touches_)
        if (t.isTouching(target) && (!phase || t.phase() == *phase) && (id < 0 || t.id() == id)) return t;
    return std::nullopt;
}

bool TouchEvent::isOver(const DisplayObject* target, const Point& global) {
    if (!target) return false;
    // An object off the stage has nothing to be hit-tested against, so nothing is over it.
    Stage* stage = target->stagePointer();
    if (!stage) return false;
    auto hit = stage->hitTest(stage->globalToLocal(global));
    if (!hit) return false;
    if (hit.get() == target) return true;
    auto* container = dynamic_cast<const DisplayObjectContainer*>(target);
    return container && container->contains(hit.get());
}

std::optional<Touch> TouchEvent::getTouchOver(const DisplayObject* target) const {
    for (const auto& t : touches_)
        if (isOver(target, t.global())) return t;
    return std::nullopt;
}

bool TouchEvent::interactsWith(const DisplayObject* target) const {
    for (const auto& t : touches_)
        if (t.isTouching(target)) return true;
    return false;
}

}  // namespace lumi
