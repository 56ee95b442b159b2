#include "platform/texture/Texture.h"

#include "platform/error/Error.h"

namespace lumi {

Texture::Texture(std::shared_ptr<TextureRoot> root) : root_(std::move(root)) {
    if (!root_) throw Error("A texture needs a root", 0, "ArgumentError");
    double s = root_->scale();
    toRoot_ = Matrix{s, 0, 0, s, 0, 0};
    contentWidth_ = root_->width() / s;
    contentHeight_ = root_->height() / s;
}

Texture::Texture(std::shared_ptr<const Texture> parent, const Rectangle& region, std::optional<Rectangle> frame,
                 bool rotated)
    : frame_(frame), rotated_(rotated) {
    if (!parent) throw Error("A sub-texture needs a parent", 0, "ArgumentError");
    root_ = parent->root_;
    // Region placement in the parent's content space, from this texture's content space.
    Matrix local;
    if (!rotated) {
        local = Matrix{1, 0, 0, 1, region.x, region.y};
        contentWidth_ = region.width;
        contentHeight_ = region.height;
    } else {
        // Content point (px, py) of a picture turned clockwise into the region lands at
        // (region.x + region.width - py, region.y + px).
        local = Matrix{0, 1, -1, 0, region.x + region.width, region.y};
        contentWidth_ = region.height;
        contentHeight_ = region.width;
    }
    toRoot_ = local.concat(parent->toRoot_);
    rotated_ = rotated || parent->rotated_;
}

Point Texture::rootUv(double x, double y) const {
    Point p = toRoot_.transform(x, y);
    return {p.x / root_->width(), p.y / root_->height()};
}

}  // namespace lumi
