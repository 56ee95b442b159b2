/*
 * Binds the reflection names of the two texture classes to their C++ getters; every property is
 * added through readOnly, so these descriptions offer values to read and no setter.
 */
#include "platform/texture/TextureClasses.h"

#include "platform/reflect/ReflectClassBuilder.h"
#include "platform/reflect/ReflectRegistry.h"
#include "platform/texture/Texture.h"
#include "platform/texture/TextureAtlas.h"

namespace lumi {

void registerTextureClasses(ReflectRegistry& registry) {
    registry.add(ReflectClassBuilder<Texture>("scene.textures.Texture")
                     .readOnly("width", &Texture::width)
                     .readOnly("height", &Texture::height));
    registry.add(ReflectClassBuilder<TextureAtlas>("scene.textures.TextureAtlas").readOnly("texture", &TextureAtlas::texture));
}

}  // namespace lumi
