/*
 * Drives an Application by hand, pairing a ScriptedInput with an optional offscreen renderer.
 * Touches, keys and text are only queued here, so they have no effect until a later advance runs a
 * frame. A snapshot asks the renderer for the current picture without running a frame.
 */
#include "platform/app/FrameDriver.h"

#include <fstream>

#include "platform/app/ScriptedInput.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/image/ImageCodec.h"
#include "platform/render_sdl/SdlRenderer.h"
#include "platform/texture/GraphicsContext.h"

namespace lumi {

FrameDriver::FrameDriver(ApplicationConfig config, bool offscreen, int windowWidth, int windowHeight) {
    auto input = std::make_unique<ScriptedInput>();
    // The raw pointer is taken before ownership moves into the Application below, so input_ must
    // not be used after app_ is gone.
    input_ = input.get();
    std::unique_ptr<Renderer> renderer;
    if (offscreen) {
        // Each dimension falls back on its own: a width of 800 with a height of 0 on a stage 600
        // high gives 800 by 600.
        int w = windowWidth > 0 ? windowWidth : static_cast<int>(config.stageWidth);
        int h = windowHeight > 0 ? windowHeight : static_cast<int>(config.stageHeight);
        renderer = SdlRenderer::createOffscreen(w, h);
    }
    app_ = std::make_unique<Application>(config, std::move(renderer), std::move(input));
}

FrameDriver::~FrameDriver() = default;

void FrameDriver::advance(double seconds, int frames) {
    for (int i = 0; i < frames; ++i) app_->runFrame(seconds);
}

void FrameDriver::touch(int id, TouchPhase phase, double stageX, double stageY) {
    // Input sinks take window pixels, so the stage point goes through the viewport as it is at the
    // time of this call.
    Point p = app_->viewport().stageToScreen({stageX, stageY});
    input_->pointer(id, phase, p.x, p.y);
}

void FrameDriver::tap(double stageX, double stageY, int id) {
    touch(id, TouchPhase::Began, stageX, stageY);
    // A frame runs between the two phases so that the start is handled before the end is even
    // queued; a tap therefore advances time by two fixed steps.
    advance(app_->config().fixedStep);
    touch(id, TouchPhase::Ended, stageX, stageY);
    advance(app_->config().fixedStep);
}

void FrameDriver::key(int keyCode, bool down) { input_->key(down, keyCode); }

void FrameDriver::type(const std::string& utf8) { input_->text(utf8); }

PixelBuffer FrameDriver::snapshot() {
    Renderer* r = app_->renderer();
    if (!r) return PixelBuffer();
    bool available = app_->graphics()->isAvailable();
    // While the graphics context is unavailable the stage is passed as null and only the overlay
    // is handed over.
    return r->renderAndCapture(available ? app_->stagePointer().get() : nullptr, app_->overlayPointer().get());
}

bool FrameDriver::snapshotPng(const std::string& path, std::string* error) {
    PixelBuffer pixels = snapshot();
    if (pixels.empty()) {
        if (error) *error = "No renderer to take a snapshot with";
        return false;
    }
    auto bytes = ImageCodec::encodePng(pixels, error);
    if (bytes.empty()) return false;
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A file that did not open leaves the stream failed, so this test catches that as well as an
    // error reported by the write.
    if (!out) {
        if (error) *error = "Cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace lumi
