/*
 * Drives the application frame by frame and routes window input to the stage. The constructor
 * registers the built-in steps, and runFrame sanitises the elapsed time and runs them, called by
 * run with the real clock or by runHeadless with a fixed step. The input step lets the input
 * source call back through Sink, which reaches the resize, focus, invoke and quit methods.
 * contextPending_ carries a lost graphics context over to the next input step, which creates it
 * again. Renderer and input source may both be null.
 */
#include "platform/app/Application.h"

#include "platform/app/TextInputSystem.h"
#include "platform/display/TextInputEvent.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include "platform/clock/FrameClock.h"
#include "platform/display/KeyboardEvent.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/image/ImageDecoder.h"
#include "platform/texture/GraphicsContext.h"

namespace lumi {

// Being a nested class, it can call the private applyWindowSize and graphicsReset.
class Application::Sink : public InputSink {
public:
    explicit Sink(Application& app) : app_(app) {}

    void pointer(int id, TouchPhase phase, double x, double y) override {
        // While the display list is stopped touches are dropped, not saved for later.
        if (!app_.rendering_) return;
        Point p = app_.viewport_.screenToStage({x, y});
        // Touches are queued here in stage coordinates; pumpInput advances the touch processor
        // once the source has been pumped.
        app_.stage_->touchProcessor().enqueue(id, phase, p.x, p.y);
    }
    void key(bool down, int keyCode, uint32_t charCode, bool shift, bool ctrl, bool alt) override {
        // Keys are passed on even while rendering is stopped, unlike touches and text.
        KeyboardEvent e(down ? KeyboardEvent::KEY_DOWN : KeyboardEvent::KEY_UP, keyCode, charCode, shift, ctrl, alt);
        bool proceed = app_.stage_->dispatchKey(e);
        // The back key's default action leaves the application.
        if (proceed && down && keyCode == KeyCode::BACK) app_.requestQuit();
    }
    void text(const std::string& utf8) override {
        if (!app_.rendering_ || utf8.empty()) return;
        TextInputEvent e(utf8);
        app_.stage_->dispatchEvent(e);
    }
    void windowResized(int width, int height) override { app_.applyWindowSize(width, height); }
    void focusChanged(bool active) override {
        if (active) {
            app_.activate();
        } else {
            app_.deactivate();
        }
    }
    void quitRequested() override { app_.requestQuit(); }
    void invoked(const std::string& url) override { app_.invoke(url); }
    void graphicsReset() override { app_.graphicsReset(); }

private:
    Application& app_;
};

// Sink merely stores the reference, so it can be given *this before the members declared after it
// exist.
Application::Application(ApplicationConfig config, std::unique_ptr<Renderer> renderer,
                         std::unique_ptr<InputSource> input)
    : config_(config),
      renderer_(std::move(renderer)),
      input_(std::move(input)),
      sink_(std::make_unique<Sink>(*this)),
      stage_(std::make_shared<Stage>(config.stageWidth, config.stageHeight, config.stageColor)),
      clock_(std::make_shared<FrameClock>()),
      graphics_(std::make_shared<GraphicsContext>()),
      overlayGraphics_(std::make_shared<GraphicsContext>()),
      decoder_(std::make_shared<ImageDecoder>()),
      overlay_(std::make_shared<Sprite>()) {
    overlay_->setName("nativeOverlay");
    // The overlay's context is created at once, while the stage's waits for the first input step
    // because contextPending_ starts out true.
    overlayGraphics_->created("native");
    int w = renderer_ ? renderer_->windowWidth() : static_cast<int>(config_.stageWidth);
    int h = renderer_ ? renderer_->windowHeight() : static_cast<int>(config_.stageHeight);
    // The first viewport is letterboxed even when autoLetterbox is off. Without a renderer the
    // window counts as being the size of the stage.
    viewport_ = Viewport(Viewport::letterbox(config_.stageWidth, config_.stageHeight, w, h), config_.stageWidth,
                         config_.stageHeight);
    if (renderer_) renderer_->setViewport(viewport_);
    std::shared_ptr<TextInputSystem> textInput = input_ ? input_->textInput() : nullptr;
    TextInputSystem::attach(*stage_, textInput ? textInput : std::make_shared<ScriptedTextInput>());

    // The steps capture `this`; they live in steps_, so they go away with the application.
    steps_.add(FramePhase::Input, "input", [this](double s) { pumpInput(s); });
    steps_.add(FramePhase::Network, "images", [this](double) { decoder_->poll(); });
    steps_.add(FramePhase::EnterFrame, "enterFrame", [this](double s) { stage_->broadcastEnterFrame(s); });
    steps_.add(FramePhase::Clock, "clock", [this](double s) { clock_->advanceTime(s); });
    steps_.add(FramePhase::Validation, "validation", [this](double) { stage_->dispatchEventWith(Stage::VALIDATE); });
    steps_.add(FramePhase::Render, "render", [this](double) { render(); });
    steps_.add(FramePhase::Destruction, "destruction", [this](double) { destruction_.flush(); });
}

Application::~Application() {
    // Tear the tree down while everything it may call back into still exists.
    destruction_.flush();
    clock_->purge();
    stage_->dispose();
    overlay_->dispose();
    // Comes last because the text input was attached to the stage and disposing of the stage may
    // still use it.
    TextInputSystem::detach(*stage_);
}

Connection Application::addFrameStep(FramePhase phase, std::string name, FrameSteps::Step step) {
    return steps_.add(phase, std::move(name), std::move(step));
}

void Application::runFrame(double seconds) {
    // NaN, infinite and negative times become 0, so the steps do not see time run backwards.
    if (!std::isfinite(seconds) || seconds < 0) seconds = 0;
    // With the default limit, a stall of 3 seconds passes 3 as the real time and 0.25 as the
    // display time.
    double display = std::min(seconds, config_.maxFrameSeconds);
    // Counted before the steps run, so a step in the first frame reads a frameCount of 1.
    ++frames_;
    steps_.run(seconds, display, rendering_);
}

void Application::runHeadless(int frames) {
    // quit_ is tested between frames: the frame that requests it still finishes, and no further
    // one starts.
    for (int i = 0; i < frames && !quit_; ++i) runFrame(config_.fixedStep);
}

int Application::run() {
    using Clock = std::chrono::steady_clock;
    // 60 frames per second give about 16.7 ms; a cap of 0 or less gives 0, and the loop does not
    // sleep.
    const auto minFrame = std::chrono::duration<double>(config_.maxFramesPerSecond > 0 ? 1 / config_.maxFramesPerSecond : 0);
    auto last = Clock::now();
    while (!quit_) {
        auto start = Clock::now();
        runFrame(std::chrono::duration<double>(start - last).count());
        // Measured from start to start, so the next step includes this frame's work and its sleep.
        last = start;
        auto spent = Clock::now() - start;
        if (spent < minFrame) std::this_thread::sleep_for(minFrame - spent);
    }
    return 0;
}

void Application::pumpInput(double seconds) {
    if (contextPending_) {
        // Cleared before the call, so that a loss raised while the context is being created stays
        // pending for the next frame.
        contextPending_ = false;
        graphics_->created(renderer_ ? renderer_->driverInfo() : "headless");
    }
    if (input_) input_->pump(*sink_);
    // Tested after pumping, because an event may just have stopped rendering. Touches queued in
    // this frame are processed in the same frame.
    if (rendering_) stage_->touchProcessor().advanceTime(seconds);
}

void Application::render() {
    if (!renderer_) return;
    // Without a context the renderer gets a null stage but still gets the overlay.
    const Stage* stage = graphics_->isAvailable() ? stage_.get() : nullptr;
    if (renderer_->showsFrames()) {
        renderer_->renderFrame(stage, overlay_.get());
    } else {
        renderer_->batchFrame(stage, overlay_.get());
    }
}

void Application::applyWindowSize(int width, int height) {
    if (renderer_) {
        // The renderer knows the drawable size, which differs from the window's on dense screens.
        renderer_->windowResized(width, height);
        width = renderer_->windowWidth();
        height = renderer_->windowHeight();
    }
    if (config_.autoLetterbox) {
        // Uses the stage's current size, not the configured one, as it can change after
        // construction.
        setViewport(Viewport(Viewport::letterbox(stage_->stageWidth(), stage_->stageHeight(), width, height),
                             stage_->stageWidth(), stage_->stageHeight()));
    }
    // Sent after the viewport is set, so resize listeners find the new mapping in place.
    stage_->dispatchResize(width, height);
}

void Application::setViewport(const Viewport& viewport) {
    // The copy kept here maps touches to the stage, so it must match the one the renderer draws
    // with.
    viewport_ = viewport;
    if (renderer_) renderer_->setViewport(viewport);
}

void Application::activate() {
    // active_ starts out true, so a first focus gain dispatches nothing, and repeated reports are
    // ignored.
    if (active_) return;
    active_ = true;
    dispatchEventWith(Event::ACTIVATE);
}

void Application::deactivate() {
    if (!active_) return;
    active_ = false;
    // Touches are cancelled before listeners hear of the change.
    stage_->touchProcessor().cancelTouches();
    dispatchEventWith(Event::DEACTIVATE);
}

void Application::invoke(std::string url) { dispatchEventWith(Event::INVOKE, false, std::move(url)); }

void Application::startRendering() { rendering_ = true; }

void Application::stopRendering() {
    if (!rendering_) return;
    rendering_ = false;
    // Sink drops touch events from now on, so a finger already down would never be seen to lift.
    stage_->touchProcessor().cancelTouches();
}

void Application::simulateContextLoss() {
    // Marks the context as lost right away, which graphicsReset does not do; both leave its
    // creation to the next input step.
    graphics_->lose();
    if (renderer_) renderer_->resetTextures();
    contextPending_ = true;
}

void Application::graphicsReset() {
    // The device lost what was uploaded; the pixels are still here and go up again.
    if (renderer_) renderer_->resetTextures();
    contextPending_ = true;
}

}  // namespace lumi
