#pragma once

#include <memory>

namespace lumi {

class GraphicsContext;
class Texture;

// The stand-ins shown where a picture could not be loaded.
class PlaceholderTextures {
public:
    // 64 x 64, fully transparent: a texture or an atlas that failed.
    static std::shared_ptr<Texture> transparent(GraphicsContext& context);
    // 64 x 64, opaque black: a bitmap font that failed.
    static std::shared_ptr<Texture> black(GraphicsContext& context);
    // 32 x 32, opaque magenta: a sub-texture asked for by a name no atlas has.
    static std::shared_ptr<Texture> magenta(GraphicsContext& context);
};

}  // namespace lumi
