/*
 * Keeps the logical stage size and the camera derived from it, and sends frame, key and resize
 * events into the display tree. A frame broadcast serves the stage's own listeners first, then
 * walks the tree once and dispatches from that snapshot. Hit tests and bounds both work from the
 * stage's rectangle, not from the extent of its children.
 */
#include "platform/display/Stage.h"

#include <cmath>
#include <numbers>

#include "platform/display/KeyboardEvent.h"
#include "platform/display/ResizeEvent.h"
#include "platform/error/Error.h"

namespace lumi {

Stage::Stage(double width, double height, uint32_t color)
    : stageWidth_(0), stageHeight_(0), color_(color & 0xFFFFFF), touches_(*this) {
    markAsStage();
    setName("stage");
    setStageSize(width, height);
}

void Stage::setStageSize(double width, double height) {
    // The negated comparisons reject NaN as well as zero and negative sizes; the constructor
    // passes through here too, so it throws for the same values.
    if (!(width > 0) || !(height > 0)) throw Error("Invalid stage size", 0, "ArgumentError");
    stageWidth_ = width;
    stageHeight_ = height;
}

void Stage::setFieldOfView(double radians) {
    if (radians > 0 && radians < std::numbers::pi) fieldOfView_ = radians;
}

Point Stage::projectionCentre() const {
    return {stageWidth_ / 2 + projectionOffset_.x, stageHeight_ / 2 + projectionOffset_.y};
}

// Half the width over the tangent of half the angle: a width of 1000 at 1 radian gives about 915.
double Stage::focalLength() const { return stageWidth_ / (2 * std::tan(fieldOfView_ / 2)); }

void Stage::collectFrameListeners(const DisplayObjectContainer& c, std::vector<std::shared_ptr<DisplayObject>>& out) {
    for (const auto& child : c.children()) {
        if (child->hasEventListener(Event::ENTER_FRAME)) out.push_back(child);
        if (auto* sub = dynamic_cast<const DisplayObjectContainer*>(child.get())) collectFrameListeners(*sub, out);
    }
}

void Stage::broadcastEnterFrame(double seconds) {
    auto keep = weak_from_this().lock();
    frameListeners_.clear();
    if (hasEventListener(Event::ENTER_FRAME)) {
        enterFrame_.setPassedTime(seconds);
        dispatchEvent(enterFrame_);
    }
    // Collected after the stage's own dispatch, so objects its listeners have just added are
    // served in the same frame.
    collectFrameListeners(*this, frameListeners_);
    // Local copy: a listener may broadcast again (a nested frame in a test harness).
    std::vector<std::shared_ptr<DisplayObject>> receivers;
    receivers.swap(frameListeners_);
    for (auto& r : receivers) {
        if (r->isDisposed() || r->stagePointer() != this) continue;
        // Set again for each receiver, because a nested broadcast writes its own time into the
        // shared event.
        enterFrame_.setPassedTime(seconds);
        r->dispatchEvent(enterFrame_);
    }
    receivers.clear();
    if (frameListeners_.empty()) frameListeners_.swap(receivers);  // keep the capacity
}

bool Stage::dispatchKey(KeyboardEvent& event) { return dispatchEvent(event); }

void Stage::dispatchResize(int width, int height) {
    ResizeEvent e(width, height);
    dispatchEvent(e);
}

std::shared_ptr<DisplayObject> Stage::hitTest(const Point& local) {
    if (!visible() || !touchable()) return nullptr;
    // Tested before the children, so content reaching past the stage's edges cannot be hit there.
    if (!Rectangle{0, 0, stageWidth_, stageHeight_}.contains(local)) return nullptr;
    if (auto hit = DisplayObjectContainer::hitTest(local)) return hit;
    return sharedFromThis();
}

Rectangle Stage::bounds(const DisplayObject* targetSpace) const {
    return transformationMatrixTo(targetSpace).transformBounds({0, 0, stageWidth_, stageHeight_});
}

}  // namespace lumi
