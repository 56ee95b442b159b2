#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/display/Painter.h"
#include "platform/display/Renderer.h"
#include "platform/display/Viewport.h"
#include "platform/texture/PixelBuffer.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

namespace lumi {

class TextureRoot;

// Draws the display tree with SDL2's renderer: every batch of the painter becomes one
// SDL_RenderGeometry call (transformed, tinted, textured triangles), masks and clip
// rectangles become clip rectangles, the stage is mapped onto the window through the
// viewport (black bars outside it), and the native overlay is drawn on top in window pixels.
//
// Into a window, or offscreen into a surface with SDL's software renderer, which needs no
// display and gives the same pixels on every machine (golden images rely on it).
//
// Textures are uploaded on first use and again whenever their pixels change; a texture whose
// root holds no pixels (a lost context not yet restored) is skipped.
//
// A window shows its frames. An offscreen surface shows nothing: its pixels are seen only
// through renderAndCapture, so the shell hands it the frames to batch, not to rasterise.
class SdlRenderer : public Renderer {
public:
    static std::unique_ptr<SdlRenderer> createWindow(const std::string& title, int width, int height,
                                                     std::string* error = nullptr);
    static std::unique_ptr<SdlRenderer> createOffscreen(int width, int height, std::string* error = nullptr);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    int windowWidth() const override { return width_; }
    int windowHeight() const override { return height_; }
    void setViewport(const Viewport& viewport) override { viewport_ = viewport; }
    const Viewport& viewport() const override { return viewport_; }
    void renderFrame(const Stage* stage, const DisplayObject* overlay) override;
    void batchFrame(const Stage* stage, const DisplayObject* overlay) override;
    bool showsFrames() const override { return window_ != nullptr; }
    PixelBuffer renderAndCapture(const Stage* stage, const DisplayObject* overlay) override;
    const char* driverInfo() const override { return driver_.c_str(); }

    void windowResized(int width, int height) override;
    void resetTextures() override;
    std::size_t cachedTextureCount() const { return cache_.size(); }
    // Of the last rasterised frame.
    std::size_t lastDrawCalls() const { return drawCalls_; }
    // Draw batches of the last frame, rasterised or only batched.
    std::size_t lastBatchCount() const { return batches_; }
    // Frames rasterised so far (drawn or captured).
    uint64_t rasterisedFrames() const { return rasterised_; }
    // Zero for an offscreen renderer.
    uint32_t windowId() const;

private:
    SdlRenderer() = default;
    bool init(std::string* error);
    void draw(const Stage* stage, const DisplayObject* overlay);
    void beginStage();
    void submit(bool clipToViewport);
    SDL_Texture* textureFor(const std::shared_ptr<TextureRoot>& root);
    void pruneCache();
    PixelBuffer readPixels() const;

    struct Cached {
        std::weak_ptr<TextureRoot> root;
        SDL_Texture* texture = nullptr;
        uint64_t version = 0;
    };

    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool ownsVideo_ = false;
    int width_ = 0;
    int height_ = 0;
    std::string driver_;
    Viewport viewport_;
    Painter painter_;
    std::unordered_map<uint64_t, Cached> cache_;
    std::vector<uint8_t> vertexScratch_;
    std::vector<Vertex> splitScratch_;
    std::size_t drawCalls_ = 0;
    std::size_t batches_ = 0;
    uint64_t rasterised_ = 0;
    int framesSincePrune_ = 0;
};

}  // namespace lumi
