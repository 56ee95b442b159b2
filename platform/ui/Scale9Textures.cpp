/*
 * Builds a nine-part texture from a centre given in fractions.
 */
#include "platform/ui/Scale9Textures.h"

#include "platform/error/Error.h"
#include "platform/texture/Texture.h"

namespace lumi::ui {

std::shared_ptr<Scale9Textures> Scale9Textures::fromRatios(std::shared_ptr<Texture> texture, double x, double y,
                                                           double width, double height) {
    if (!texture) throw Error("A 9-slice texture needs a texture", 0, "ArgumentError");
    auto t = std::make_shared<Scale9Textures>();
    // Must precede the move of the texture. A 200 by 100 texture with 0.25, 0.3, 0.5, 0.4 gives
    // the grid 50, 30, 100, 40.
    t->grid = {texture->width() * x, texture->height() * y, texture->width() * width, texture->height() * height};
    t->texture = std::move(texture);
    return t;
}

}  // namespace lumi::ui
