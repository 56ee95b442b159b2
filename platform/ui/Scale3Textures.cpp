/*
 * Works out the middle region of a three-part texture, either as a grid or from fractions of its
 * length.
 */
#include "platform/ui/Scale3Textures.h"

#include "platform/error/Error.h"
#include "platform/texture/Texture.h"

namespace lumi::ui {

// The grid spans the full size across the cut, so only one direction is divided. Without a texture
// it is an empty rectangle.
Rectangle Scale3Textures::grid() const {
    if (!texture) return {};
    if (horizontal()) return {firstRegionSize, 0, secondRegionSize, texture->height()};
    return {0, firstRegionSize, texture->width(), secondRegionSize};
}

std::shared_ptr<Scale3Textures> Scale3Textures::fromRatios(std::shared_ptr<Texture> texture, double first,
                                                           double second, std::string direction) {
    if (!texture) throw Error("A 3-slice texture needs a texture", 0, "ArgumentError");
    auto t = std::make_shared<Scale3Textures>();
    // Measured before the texture is moved away below. A width of 100 with ratios 0.25 and 0.5
    // gives regions of 25 and 50, leaving 25.
    const double length = direction == "horizontal" ? texture->width() : texture->height();
    t->firstRegionSize = length * first;
    t->secondRegionSize = length * second;
    t->direction = std::move(direction);
    t->texture = std::move(texture);
    return t;
}

}  // namespace lumi::ui
