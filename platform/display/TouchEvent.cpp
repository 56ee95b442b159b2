#include "platform/display/TouchEvent.h"

namespace lumi {

std::vector<Touch> TouchEvent::getTouches(const DisplayObject* target, std::optional<TouchPhase> phase) const {
    std::vector<Touch> out;
    for (const auto& t : touches_)
        if (t.isTouching(target) && (!phase || t.phase() == *phase)) out.push_back(t);
    return out;
}

std::optional<Touch> TouchEvent::getTouch(const DisplayObject* target, std::optional<TouchPhase> phase,
                                          int id) const {
    for (const auto& t : touches_)
        if (t.isTouching(target) && (!phase || t.phase() == *phase) && (id < 0 || t.id() == id)) return t;
    return std::nullopt;
}

bool TouchEvent::interactsWith(const DisplayObject* target) const {
    for (const auto& t : touches_)
        if (t.isTouching(target)) return true;
    return false;
}

}  // namespace lumi
