#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/DestructionQueue.h"
#include "platform/app/FramePhase.h"
#include "platform/app/FrameSteps.h"
#include "platform/app/InputSink.h"
#include "platform/display/Renderer.h"
#include "platform/display/Viewport.h"
#include "platform/event/EventDispatcher.h"

namespace lumi {

class FrameClock;
class GraphicsContext;
class ImageDecoder;
class Sprite;
class Stage;

struct ApplicationConfig {
    // The logical (design) stage size; the device profile may change it later.
    double stageWidth = 2048;
    double stageHeight = 1152;
    uint32_t stageColor = 0x000000;
    // The longest step the display list's frame (enter-frame, frame clock, tweens) is given:
    // a longer frame (a stall, a debugger) is cut to this, the same in every build.
    double maxFrameSeconds = 0.25;
    // The step of headless runs.
    double fixedStep = 1.0 / 60;
    // Letterbox the stage into the window whenever the window changes size. Off when the
    // device-profile code sets the viewport itself.
    bool autoLetterbox = true;
    // The real loop's frame cap (for renderers without vertical sync).
    double maxFramesPerSecond = 60;
};

// The application shell: it owns the stage, the main frame clock, the graphics context, the
// image decoder, the renderer and the native overlay, and the one function that runs a frame.
//
// A frame runs these steps in this order (FramePhase): input (window events, keys, touches),
// network poll and deferred results (other facilities plug in; decoded images), enter-frame,
// wall-clock timers (plugged in), the main clock, tweens (plugged in), validation ("validate" on
// the stage, where the UI kit lays out what changed), render, the destruction queue. Steps are plain callables added with addFrameStep and run through UncaughtErrors.
//
// Render draws the frame through a renderer that shows it; through one that shows nothing (an
// offscreen surface) it only walks and batches the tree, and a frame is rasterised when it is
// captured (a screenshot, a test's snapshot). Everything else of a frame runs either way.
//
// Lifecycle: "activate" and "deactivate" (the window gained or lost focus, was restored or
// minimised) and "invoke" (data: the URL) are dispatched on the application. Stopping
// rendering stops the display list's frame (enter-frame, clock, tweens, drawing): no advance
// while stopped and no catch-up when it starts again; input, the network and timers go on.
//
// The graphics context is created ("contextCreated") on the first frame, and again on the
// frame after a loss. The native overlay is drawn above the stage in window pixels, outside
// the stage's graphics context, so it stays while that context is lost.
class Application : public EventDispatcher {
public:
    Application(ApplicationConfig config, std::unique_ptr<Renderer> renderer = nullptr,
                std::unique_ptr<InputSource> input = nullptr);
    ~Application() override;

    const ApplicationConfig& config() const { return config_; }
    Stage& stage() { return *stage_; }
    const std::shared_ptr<Stage>& stagePointer() const { return stage_; }
    FrameClock& clock() { return *clock_; }
    const std::shared_ptr<FrameClock>& clockPointer() const { return clock_; }
    const std::shared_ptr<GraphicsContext>& graphics() const { return graphics_; }
    const std::shared_ptr<ImageDecoder>& imageDecoder() const { return decoder_; }
    Sprite& overlay() { return *overlay_; }
    const std::shared_ptr<Sprite>& overlayPointer() const { return overlay_; }
    GraphicsContext& overlayGraphics() { return *overlayGraphics_; }
    DestructionQueue& destructionQueue() { return destruction_; }
    Renderer* renderer() { return renderer_.get(); }

    // Plugs a step into the frame; disconnect the connection to take it out.
    Connection addFrameStep(FramePhase phase, std::string name, FrameSteps::Step step);
    std::vector<std::string> describeFrame() const { return steps_.describe(); }

    // One frame, `seconds` after the previous one.
    void runFrame(double seconds);
    // `frames` frames of the fixed step, with no real clock.
    void runHeadless(int frames);
    // The real loop, until quit is requested. Returns the exit code.
    int run();
    void requestQuit() { quit_ = true; }
    bool quitRequested() const { return quit_; }
    uint64_t frameCount() const { return frames_; }

    void activate();
    void deactivate();
    bool isActive() const { return active_; }
    void invoke(std::string url);

    void startRendering();
    void stopRendering();
    bool isRendering() const { return rendering_; }

    // Drops the stage's textures now; the context comes back on the next frame.
    void simulateContextLoss();
    void setViewport(const Viewport& viewport);
    const Viewport& viewport() const { return viewport_; }

private:
    class Sink;
    void pumpInput(double seconds);
    void render();
    void graphicsReset();
    void applyWindowSize(int width, int height);

    ApplicationConfig config_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<InputSource> input_;
    std::unique_ptr<Sink> sink_;
    std::shared_ptr<Stage> stage_;
    std::shared_ptr<FrameClock> clock_;
    std::shared_ptr<GraphicsContext> graphics_;
    std::shared_ptr<GraphicsContext> overlayGraphics_;
    std::shared_ptr<ImageDecoder> decoder_;
    std::shared_ptr<Sprite> overlay_;
    DestructionQueue destruction_;
    FrameSteps steps_;
    Viewport viewport_;
    bool rendering_ = true;
    bool active_ = true;
    bool quit_ = false;
    bool contextPending_ = true;
    uint64_t frames_ = 0;
};

}  // namespace lumi
