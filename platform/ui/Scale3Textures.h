#pragma once

#include <memory>
#include <string>

#include "platform/geom/Rectangle.h"

namespace lumi {
class Texture;
}

namespace lumi::ui {

// A texture cut in three along one direction: the first region and the middle (stretched)
// region, in the texture's points; the third is the rest. "horizontal" cuts across the width,
// any other direction across the height.
struct Scale3Textures {
    std::shared_ptr<Texture> texture;
    double firstRegionSize = 0;
    double secondRegionSize = 0;
    std::string direction = "horizontal";

    bool horizontal() const { return direction == "horizontal"; }
    // The stretchable middle as a nine-slice grid of the texture.
    Rectangle grid() const;
    // Regions as fractions of the texture's width (horizontal) or height (otherwise), as a
    // layout's "scaleRatio" gives them.
    static std::shared_ptr<Scale3Textures> fromRatios(std::shared_ptr<Texture> texture, double first, double second,
                                                      std::string direction = "horizontal");
};

}  // namespace lumi::ui
