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
class GraphicsContext : public EventDispatcher {
public:
    GraphicsContext();
    ~GraphicsContext() override;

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
    bool available_ = false;
    int creations_ = 0;
    std::string driverInfo_;
};

}  // namespace lumi
