#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/app/InputSink.h"
#include "platform/app/TextInputSystem.h"

namespace lumi {

// Input written by a test: everything queued is delivered at the next frame's input step.
class ScriptedInput : public InputSource {
public:
    void pointer(int id, TouchPhase phase, double windowX, double windowY);
    void key(bool down, int keyCode, uint32_t charCode = 0, bool shift = false, bool ctrl = false);
    // Typed text (UTF-8), as an input method delivers it.
    void text(std::string utf8);
    void resize(int width, int height);
    void focus(bool active);
    void quit();
    void invoke(std::string url);
    void graphicsReset();

    void pump(InputSink& sink) override;
    std::shared_ptr<TextInputSystem> textInput() override { return textInput_; }
    // The scripted text input and clipboard.
    ScriptedTextInput& scriptedTextInput() { return *textInput_; }
    bool empty() const { return queued_.empty(); }

private:
    std::vector<std::function<void(InputSink&)>> queued_;
    std::shared_ptr<ScriptedTextInput> textInput_ = std::make_shared<ScriptedTextInput>();
};

}  // namespace lumi
