#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/event/EventDispatcher.h"
#include "platform/texture/PixelBuffer.h"

namespace lumi {

class Texture;
class TextureRoot;

// The graphics context that textures live in, and its life: created, lost, created again.
//
// It keeps track of the texture roots made through it (without owning them). A loss drops
// their pixels and dispatches "contextLost". Each creation dispatches "contextCreated" with
// the driver text as data; a re-creation first calls the restore callback of every live root
// that lost its pixels, so textures come back into the same objects and every sub-texture and
// atlas built on them keeps working.
//
// Textures share a memory budget, as on a device's GPU: making a texture that would take the
// live textures past the limit fails with the resource-limit error (id 3691), thrown by the
// create functions and returned by tryCreateRoot.
class GraphicsContext : public EventDispatcher {
public:
    // The error id of an exhausted texture memory.
    static constexpr int RESOURCE_LIMIT_ERROR = 3691;
    // The error id of a texture that cannot be made for any other reason (a bad size).
    static constexpr int INVALID_TEXTURE_ERROR = 2015;
    static constexpr std::size_t DEFAULT_TEXTURE_MEMORY_LIMIT = std::size_t(1) << 30;

    // What tryCreateRoot gives: the root, or the error and its id.
    struct Creation {
        std::shared_ptr<TextureRoot> root;
        int errorId = 0;
        std::string error;
        bool ok() const { return root != nullptr; }
    };

    GraphicsContext();
    ~GraphicsContext() override;

    // Bytes the pixels of live textures may take (4 a pixel); 1 GiB unless set.
    std::size_t textureMemoryLimit() const { return memoryLimit_; }
    void setTextureMemoryLimit(std::size_t bytes) { memoryLimit_ = bytes; }
    std::size_t textureMemoryUsed() const;

    // Never throws.
    Creation tryCreateRoot(int width, int height, double scale = 1, bool mipmaps = false);
    // Throw lumi::Error with the id of tryCreateRoot's failure.
    std::shared_ptr<TextureRoot> createRoot(int width, int height, double scale = 1, bool mipmaps = false);
    // A texture holding the pixels. Its restore callback is the creator's to set.
    std::shared_ptr<Texture> createTexture(const PixelBuffer& pixels, double scale = 1, bool mipmaps = false);
    // A texture of one colour (0xAARRGGBB) that restores itself.
    std::shared_ptr<Texture> createFilled(int width, int height, uint32_t argb, double scale = 1);

    // The context was created (the first time or again) by the given driver.
    void created(std::string driverInfo);
    void lose();
    bool isAvailable() const { return available_; }
    const std::string& driverInfo() const { return driverInfo_; }
    int creationCount() const { return creations_; }
    std::size_t liveTextureCount() const;

private:
    void track(const std::shared_ptr<TextureRoot>& root);

    std::vector<std::weak_ptr<TextureRoot>> roots_;
    std::size_t memoryLimit_ = DEFAULT_TEXTURE_MEMORY_LIMIT;
    bool available_ = false;
    int creations_ = 0;
    std::string driverInfo_;
};

}  // namespace lumi
