#include "platform/ui/LayoutGroup.h"

#include <algorithm>

#include "platform/display/Stage.h"

namespace lumi {
namespace {

// The size a child of `parent` fills.
bool parentSize(const DisplayObjectContainer* parent, double& width, double& height) {
    if (!parent) return false;
    if (auto* stage = dynamic_cast<const Stage*>(parent)) {
        width = stage->stageWidth();
        height = stage->stageHeight();
        return true;
    }
    if (auto* group = dynamic_cast<const LayoutGroup*>(parent)) {
        width = group->layoutWidth();
        height = group->layoutHeight();
        return true;
    }
    const Rectangle b = parent->bounds(parent);
    width = b.width;
    height = b.height;
    return true;
}

}  // namespace

LayoutGroup::LayoutGroup() {
    // Both listen to the group itself, so they die with it.
    addEventListener(Event::ADDED_TO_STAGE, [this](Event&) { validate(); });
    addEventListener(Event::ENTER_FRAME, [this](Event&) { validate(); });
}

void LayoutGroup::setLayoutSize(double width, double height) {
    layoutWidth_ = std::max(0.0, width);
    layoutHeight_ = std::max(0.0, height);
    place();
}

void LayoutGroup::setAnchors(std::optional<Anchors> anchors) {
    anchors_ = anchors;
    validate();
}

void LayoutGroup::setBackgroundSkin(std::shared_ptr<DisplayObject> skin) {
    if (background_ == skin) return;
    if (background_ && background_->parentPointer() == this) removeChild(background_);
    background_ = std::move(skin);
    if (background_) addChildAt(background_, 0);
    place();
}

void LayoutGroup::validate() {
    double w = 0, h = 0;
    if (anchors_ && parentSize(parentPointer(), w, h)) {
        const double width = std::max(0.0, w - anchors_->left - anchors_->right);
        const double height = std::max(0.0, h - anchors_->top - anchors_->bottom);
        if (x() != anchors_->left || y() != anchors_->top) setPosition(anchors_->left, anchors_->top);
        if (width != layoutWidth_ || height != layoutHeight_) {
            layoutWidth_ = width;
            layoutHeight_ = height;
            place();
        }
        return;
    }
    place();
}

void LayoutGroup::place() {
    if (!background_) return;
    background_->setPosition(0, 0);
    if (layoutWidth_ > 0 && layoutHeight_ > 0) {
        background_->setVisible(true);
        background_->setWidth(layoutWidth_);
        background_->setHeight(layoutHeight_);
    } else {
        background_->setVisible(false);
    }
}

}  // namespace lumi
