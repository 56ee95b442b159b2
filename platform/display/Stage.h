#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/EnterFrameEvent.h"
#include "platform/display/TouchProcessor.h"

namespace lumi {

class KeyboardEvent;

// The root of the display tree. Its size is the logical (design) size that layouts are made
// in; a renderer maps it onto the window through a viewport. A stage cannot be added to a
// container.
class Stage : public DisplayObjectContainer {
public:
    // Dispatched on the stage (only) in the frame's validation phase, after the tweens and
    // before drawing: the UI kit lays out what was changed during the frame.
    static constexpr std::string_view VALIDATE = "validate";

    Stage(double width, double height, uint32_t color = 0x000000);

    double stageWidth() const { return stageWidth_; }
    double stageHeight() const { return stageHeight_; }
    void setStageSize(double width, double height);
    uint32_t color() const { return color_; }
    void setColor(uint32_t rgb) { color_ = rgb & 0xFFFFFF; }

    TouchProcessor& touchProcessor() { return touches_; }

    // The camera of 3D sprites: it looks along +z at the stage from the projection centre
    // (the stage's centre moved by the projection offset), far enough back that the stage's
    // width fills the field of view (radians, 1 by default). Objects at z = 0 appear at their
    // own size.
    double fieldOfView() const { return fieldOfView_; }
    // Kept within (0, pi); other values leave it as it was.
    void setFieldOfView(double radians);
    const Point& projectionOffset() const { return projectionOffset_; }
    void setProjectionOffset(const Point& offset) { projectionOffset_ = offset; }
    Point projectionCentre() const;
    double focalLength() const;

    // Dispatches "enterFrame" to every object on the stage that listens for it, parents before
    // children. An object that leaves the stage during the broadcast is skipped.
    void broadcastEnterFrame(double seconds);
    // Dispatches a key event on the stage; false when a listener prevented its default.
    bool dispatchKey(KeyboardEvent& event);
    // Dispatches "resize" with the window's new size in pixels.
    void dispatchResize(int width, int height);

    // The stage itself when nothing on it is hit; none outside the stage's area.
    std::shared_ptr<DisplayObject> hitTest(const Point& local) override;
    Rectangle bounds(const DisplayObject* targetSpace) const override;

private:
    static void collectFrameListeners(const DisplayObjectContainer& c, std::vector<std::shared_ptr<DisplayObject>>& out);

    double stageWidth_;
    double stageHeight_;
    double fieldOfView_ = 1;
    Point projectionOffset_;
    uint32_t color_;
    TouchProcessor touches_;
    std::vector<std::shared_ptr<DisplayObject>> frameListeners_;
    EnterFrameEvent enterFrame_{0};
};

}  // namespace lumi
