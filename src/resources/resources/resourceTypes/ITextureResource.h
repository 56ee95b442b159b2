#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace lumi {

class Texture;

// A resource that makes a GPU texture: a single texture, an atlas or a bitmap font.
class ITextureResource {
public:
    virtual ~ITextureResource() = default;

    // The texture's native size in pixels; 0 while there is none.
    virtual uint32_t width() const = 0;
    virtual uint32_t height() const = 0;
    // Its pixel format; empty while there is none.
    virtual std::string format() const = 0;
    virtual std::shared_ptr<Texture> texture() const = 0;
    // Pixels per point; 1 while there is no texture.
    virtual double scale() const = 0;
    // Always 0.
    virtual double usage() const { return 0; }
};

}  // namespace lumi
