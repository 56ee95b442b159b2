#pragma once

#include <memory>
#include <unordered_map>

#include "platform/event/EventDispatcher.h"
#include "platform/event/ScopedConnection.h"

namespace lumi {
class DisplayObject;
class Stage;
}  // namespace lumi

namespace lumi::ui {

// Claims on the touches of one stage. A control that takes a touch over (a scroller that
// starts dragging) claims it; the others that follow the same touch (a button under the
// finger) hear "change" and drop it: a claimed touch never triggers anything else. A claim
// ends with its touch (or, should its end never bubble to the stage, when a touch of its id
// begins again).
class ExclusiveTouch : public EventDispatcher {
public:
    static std::shared_ptr<ExclusiveTouch> forStage(Stage& stage);

    explicit ExclusiveTouch(Stage& stage);

    // False when another object holds the touch already.
    bool claimTouch(int touchId, const std::shared_ptr<DisplayObject>& claimant);
    void removeClaim(int touchId);
    // The claimant of a touch, or none.
    std::shared_ptr<DisplayObject> getClaim(int touchId) const;

private:
    std::unordered_map<int, std::weak_ptr<DisplayObject>> claims_;
    ScopedConnection touches_;
    ScopedConnection observer_;
};

}  // namespace lumi::ui
