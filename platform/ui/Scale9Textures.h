#pragma once

#include <memory>

#include "platform/geom/Rectangle.h"

namespace lumi {
class Texture;
}

namespace lumi::ui {

// A texture cut in nine by the grid of its stretchable centre, in the texture's points.
struct Scale9Textures {
    std::shared_ptr<Texture> texture;
    Rectangle grid;

    // The grid as fractions of the texture's size (x and width of its width, y and height of
    // its height), as a layout's "scaleRatio" gives them.
    static std::shared_ptr<Scale9Textures> fromRatios(std::shared_ptr<Texture> texture, double x, double y, double width,
                                                      double height);
};

}  // namespace lumi::ui
