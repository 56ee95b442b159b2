#pragma once

#include <memory>
#include <optional>

#include "platform/geom/Matrix.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"
#include "platform/texture/TextureRoot.h"

namespace lumi {

// A picture to draw: a whole TextureRoot or a region of one (a sub-texture of an atlas or a
// font's glyph). Sizes are in points (pixels divided by the scale).
//
// A region may be trimmed: its frame gives the untrimmed picture's size and where the region
// sits inside it, so an image shows the transparent margins that packing cut off. A region may
// be rotated: its pixels were turned a quarter turn clockwise when packed, and it is drawn
// turned back.
class Texture {
public:
    // The whole root.
    explicit Texture(std::shared_ptr<TextureRoot> root);
    // A region of parent, in the parent's points. frame: x and y are the region's offset inside
    // the untrimmed picture, width and height its size. rotated: the region holds the picture
    // turned clockwise, so the picture is region.height wide and region.width tall.
    Texture(std::shared_ptr<const Texture> parent, const Rectangle& region,
            std::optional<Rectangle> frame = std::nullopt, bool rotated = false);

    const std::shared_ptr<TextureRoot>& root() const { return root_; }
    double scale() const { return root_->scale(); }

    // The picture's size in points: the frame's when trimmed.
    double width() const { return frame_ ? frame_->width : contentWidth_; }
    double height() const { return frame_ ? frame_->height : contentHeight_; }
    // The size of the pixels this texture covers, unrotated, in points.
    double contentWidth() const { return contentWidth_; }
    double contentHeight() const { return contentHeight_; }
    // In pixels.
    double nativeWidth() const { return width() * scale(); }
    double nativeHeight() const { return height() * scale(); }
    const std::optional<Rectangle>& frame() const { return frame_; }
    bool rotated() const { return rotated_; }

    // Where a point of the picture's content (0..contentWidth, 0..contentHeight, in points)
    // lies on the root, in texture coordinates (0..1).
    Point rootUv(double x, double y) const;

private:
    std::shared_ptr<TextureRoot> root_;
    // Content points to root pixels.
    Matrix toRoot_;
    double contentWidth_;
    double contentHeight_;
    std::optional<Rectangle> frame_;
    bool rotated_ = false;
};

}  // namespace lumi
