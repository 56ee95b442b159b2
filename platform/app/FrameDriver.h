#pragma once

#include <memory>
#include <string>

#include "platform/app/Application.h"
#include "platform/display/TouchPhase.h"
#include "platform/texture/PixelBuffer.h"

namespace lumi {

class ScriptedInput;

// Drives an application by hand for tests: frames of exact lengths, touches at stage points,
// keys, and snapshots of the frame as pixels or PNG. No real clock; with `offscreen` every
// frame is walked and batched for a window-sized surface and a snapshot is drawn there by SDL's
// software renderer, otherwise nothing is drawn at all.
class FrameDriver {
public:
    explicit FrameDriver(ApplicationConfig config = {}, bool offscreen = false, int windowWidth = 0,
                         int windowHeight = 0);
    ~FrameDriver();

    Application& app() { return *app_; }
    Stage& stage() { return app_->stage(); }
    ScriptedInput& input() { return *input_; }

    // `frames` frames of `seconds` each.
    void advance(double seconds, int frames = 1);
    // Queued for the next frame's input step, at a point of the stage.
    void touch(int id, TouchPhase phase, double stageX, double stageY);
    // A touch that begins and ends at one point, over two frames.
    void tap(double stageX, double stageY, int id = 1);
    void key(int keyCode, bool down = true);
    // Typed text for the next frame.
    void type(const std::string& utf8);

    // Draws a frame (without advancing time) and returns its pixels; empty without a renderer.
    PixelBuffer snapshot();
    bool snapshotPng(const std::string& path, std::string* error = nullptr);

private:
    ScriptedInput* input_;
    std::unique_ptr<Application> app_;
};

}  // namespace lumi
