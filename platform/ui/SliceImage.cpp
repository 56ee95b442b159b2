/*
 * Builds an image on the texture of a slice set, hands it the set's grid, and turns width and
 * height writes into sizes of the unscaled rectangle.
 */
#include "platform/ui/SliceImage.h"

#include <cmath>

#include "platform/error/Error.h"
#include "platform/texture/Texture.h"

namespace lumi::ui {
namespace {

template <typename T>
std::shared_ptr<Texture> textureOf(const std::shared_ptr<T>& t) {
    if (!t || !t->texture) throw Error("A sliced image needs its textures", 0, "ArgumentError");
    return t->texture;
}

}  // namespace

// The base is built first, so a null set throws in textureOf before the body reads its grid.
SliceImage::SliceImage(std::shared_ptr<Scale3Textures> textures) : Image(textureOf(textures)) {
    setScale9Grid(textures->grid());
}

SliceImage::SliceImage(std::shared_ptr<Scale9Textures> textures) : Image(textureOf(textures)) {
    setScale9Grid(textures->grid);
}

void SliceImage::setWidth(double value) {
    if (!std::isfinite(value) || value < 0) return;
    // The scale is divided out because width() multiplies it back: 100 at scaleX -2 stores 50.
    const double s = std::abs(scaleX()) > 0 ? std::abs(scaleX()) : 1;
    setSize(value / s, rectHeight());
}

void SliceImage::setHeight(double value) {
    if (!std::isfinite(value) || value < 0) return;
    const double s = std::abs(scaleY()) > 0 ? std::abs(scaleY()) : 1;
    setSize(rectWidth(), value / s);
}

}  // namespace lumi::ui
