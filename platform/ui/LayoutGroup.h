#pragma once

#include <memory>
#include <optional>

#include "platform/display/Sprite.h"

namespace lumi {

// The least layout group of the UI kit: a container with a layout size of its own, an
// optional background skin stretched to that size, and, when anchored, a size that follows
// its parent (a stage's logical size, another group's layout size) less the anchors' margins.
// The size is checked on reaching the stage and once a frame, so the group follows a stage
// whose size the device profile changes.
class LayoutGroup : public Sprite {
public:
    // Margins from the parent's edges; a group with anchors fills its parent.
    struct Anchors {
        double top = 0;
        double right = 0;
        double bottom = 0;
        double left = 0;
    };

    LayoutGroup();

    double layoutWidth() const { return layoutWidth_; }
    double layoutHeight() const { return layoutHeight_; }
    // An explicit size; ignored while anchored.
    void setLayoutSize(double width, double height);

    const std::optional<Anchors>& anchors() const { return anchors_; }
    void setAnchors(std::optional<Anchors> anchors);

    const std::shared_ptr<DisplayObject>& backgroundSkin() const { return background_; }
    // Drawn below the children, stretched to the layout size.
    void setBackgroundSkin(std::shared_ptr<DisplayObject> skin);

    // Lays the group out now: its size from the parent when anchored, the skin stretched.
    void validate();

private:
    void place();

    double layoutWidth_ = 0;
    double layoutHeight_ = 0;
    std::optional<Anchors> anchors_;
    std::shared_ptr<DisplayObject> background_;
};

}  // namespace lumi
