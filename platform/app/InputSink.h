#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/display/TouchPhase.h"

namespace lumi {

// What an input source reports, in window pixels.
class InputSink {
public:
    virtual ~InputSink() = default;
    // Phases Began, Moved, Ended (a pointer that is not down moves as a hover; the end of a
    // hovering pointer means it left the window).
    virtual void pointer(int id, TouchPhase phase, double windowX, double windowY) = 0;
    virtual void key(bool down, int keyCode, uint32_t charCode, bool shift, bool ctrl, bool alt) = 0;
    // Typed text, as UTF-8.
    virtual void text(const std::string& utf8) = 0;
    virtual void windowResized(int width, int height) = 0;
    // The window was focused or restored (true), unfocused or minimised (false).
    virtual void focusChanged(bool active) = 0;
    virtual void quitRequested() = 0;
    virtual void invoked(const std::string& url) = 0;
    // The graphics device was reset and uploaded textures are gone.
    virtual void graphicsReset() = 0;
};

class TextInputSystem;

// Where input comes from: SDL's event queue, or a script in tests.
class InputSource {
public:
    virtual ~InputSource() = default;
    // Delivers everything that arrived since the last pump.
    virtual void pump(InputSink& sink) = 0;
    // The text input and clipboard that go with this source; none: the shell keeps a plain one.
    virtual std::shared_ptr<TextInputSystem> textInput() { return nullptr; }
};

}  // namespace lumi
