#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/event/Connection.h"

namespace lumi {

class GraphicsContext;
class ImageDecoder;
class Texture;

// The outcome of loading a texture: the texture, or the error and a placeholder.
struct TextureLoad {
    std::shared_ptr<Texture> texture;
    std::string error;
    bool placeholder = false;
};

// Makes textures from encoded image bytes through the asynchronous decoder. Each texture
// keeps its bytes bound to its restore callback, so after a lost graphics context the same
// bytes are decoded again into the same texture object. Bytes that do not decode give the
// error and the transparent placeholder, never an exception.
class TextureLoader {
public:
    using Done = std::function<void(const TextureLoad&)>;

    TextureLoader(std::shared_ptr<GraphicsContext> context, std::shared_ptr<ImageDecoder> decoder);

    // Completes on a later frame (the decoder's poll). Disconnect to cancel.
    Connection load(std::shared_ptr<const std::vector<uint8_t>> bytes, double scale, Done done);

private:
    std::weak_ptr<GraphicsContext> context_;
    std::weak_ptr<ImageDecoder> decoder_;
};

}  // namespace lumi
