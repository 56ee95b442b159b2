#include "platform/ui/ExclusiveTouch.h"

#include "platform/display/Stage.h"
#include "platform/display/TouchEvent.h"

namespace lumi::ui {
namespace {

struct StageClaims {
    std::weak_ptr<Stage> stage;
    std::shared_ptr<ExclusiveTouch> claims;
};

std::unordered_map<const Stage*, StageClaims>& registry() {
    static std::unordered_map<const Stage*, StageClaims> map;
    return map;
}

}  // namespace

std::shared_ptr<ExclusiveTouch> ExclusiveTouch::forStage(Stage& stage) {
    auto& map = registry();
    auto it = map.find(&stage);
    if (it != map.end() && !it->second.stage.expired()) return it->second.claims;
    std::erase_if(map, [](const auto& e) { return e.second.stage.expired(); });
    auto claims = std::make_shared<ExclusiveTouch>(stage);
    map[&stage] = {std::static_pointer_cast<Stage>(stage.sharedFromThis()), claims};
    return claims;
}

ExclusiveTouch::ExclusiveTouch(Stage& stage) {
    // Every touch event bubbles to the stage: an ended touch ends its claim.
    touches_ = stage.addEventListener<TouchEvent>(TouchEvent::TOUCH, [this](TouchEvent& e) {
        for (const auto& t : e.touches())
            if (t.phase() == TouchPhase::Ended) claims_.erase(t.id());
    });
    // The touch processor's observers see every touch before its target: a touch that begins
    // carries no claim yet, whatever an earlier touch of its id left.
    observer_ = stage.touchProcessor().addObserver([this](const TouchEvent& e) {
        for (const auto& t : e.touches())
            if (t.phase() == TouchPhase::Began) claims_.erase(t.id());
    });
}

bool ExclusiveTouch::claimTouch(int touchId, const std::shared_ptr<DisplayObject>& claimant) {
    auto current = getClaim(touchId);
    if (current && current != claimant) return false;
    if (current == claimant) return true;
    claims_[touchId] = claimant;
    dispatchEventWith(Event::CHANGE, false, Value(static_cast<long long>(touchId)));
    return true;
}

void ExclusiveTouch::removeClaim(int touchId) {
    if (claims_.erase(touchId)) dispatchEventWith(Event::CHANGE, false, Value(static_cast<long long>(touchId)));
}

std::shared_ptr<DisplayObject> ExclusiveTouch::getClaim(int touchId) const {
    auto it = claims_.find(touchId);
    return it == claims_.end() ? nullptr : it->second.lock();
}

}  // namespace lumi::ui
