/*
 * Makes small one-colour textures through createFilled, so they refill themselves after a context
 * loss, count against the texture memory limit and throw when it is exhausted.
 */
#include "platform/texture/PlaceholderTextures.h"

#include "platform/texture/GraphicsContext.h"
#include "platform/texture/Texture.h"

namespace lumi {

std::shared_ptr<Texture> PlaceholderTextures::transparent(GraphicsContext& context) {
    return context.createFilled(64, 64, 0x00FF00FF);
}

std::shared_ptr<Texture> PlaceholderTextures::black(GraphicsContext& context) {
    return context.createFilled(64, 64, 0xFF000000);
}

std::shared_ptr<Texture> PlaceholderTextures::magenta(GraphicsContext& context) {
    return context.createFilled(32, 32, 0xFFFF00FF);
}

}  // namespace lumi
