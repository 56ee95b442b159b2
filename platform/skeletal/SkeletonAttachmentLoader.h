#pragma once

#include <memory>
#include <string_view>

namespace lumi {

class Texture;

// Finds the texture of an attachment by its path. A screen's loader looks paths up in its
// assets, through whatever name map re-textures a shared skeleton.
class SkeletonAttachmentLoader {
public:
    virtual ~SkeletonAttachmentLoader() = default;
    // None when there is no such texture.
    virtual std::shared_ptr<Texture> findTexture(std::string_view path) = 0;
};

}  // namespace lumi
