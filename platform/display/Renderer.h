#pragma once

#include "platform/display/Viewport.h"
#include "platform/texture/PixelBuffer.h"

namespace lumi {

class DisplayObject;
class Stage;

// What draws frames. The display tree never calls it; the application shell hands it the
// stage each frame. Backends live in their own facilities (render_sdl).
class Renderer {
public:
    virtual ~Renderer() = default;

    // Window size in pixels.
    virtual int windowWidth() const = 0;
    virtual int windowHeight() const = 0;
    // The window changed size; the renderer re-reads its drawable size.
    virtual void windowResized(int width, int height) = 0;
    virtual void setViewport(const Viewport& viewport) = 0;
    virtual const Viewport& viewport() const = 0;

    // Draws one frame: the stage through the viewport (none while the graphics context is
    // lost), then the native overlay in window pixels on top (may be none), and shows it.
    virtual void renderFrame(const Stage* stage, const DisplayObject* overlay) = 0;
    // Everything of drawing a frame but the rasterising: the walk over the tree (which sets
    // what changed, such as texts, before it is drawn) and the batching. For frames nobody sees.
    virtual void batchFrame(const Stage* stage, const DisplayObject* overlay) = 0;
    // Whether drawn frames reach a screen. When they do not (an offscreen surface), pixels are
    // only seen through renderAndCapture, so the shell batches its frames without rasterising
    // them: a headless run behaves the same and costs a fraction.
    virtual bool showsFrames() const = 0;
    // The same, returning the frame's pixels (for snapshots and golden images).
    virtual PixelBuffer renderAndCapture(const Stage* stage, const DisplayObject* overlay) = 0;
    // Forgets every uploaded texture (the device was reset); they are uploaded again.
    virtual void resetTextures() = 0;
    // A text describing the graphics driver ("software", "opengl", ...).
    virtual const char* driverInfo() const = 0;
};

}  // namespace lumi
