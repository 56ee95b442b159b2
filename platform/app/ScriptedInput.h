#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/app/InputSink.h"

namespace lumi {

// Input written by a test: everything queued is delivered at the next frame's input step.
class ScriptedInput : public InputSource {
public:
    void pointer(int id, TouchPhase phase, double windowX, double windowY);
    void key(bool down, int keyCode, uint32_t charCode = 0);
    void resize(int width, int height);
    void focus(bool active);
    void quit();
    void invoke(std::string url);
    void graphicsReset();

    void pump(InputSink& sink) override;
    bool empty() const { return queued_.empty(); }

private:
    std::vector<std::function<void(InputSink&)>> queued_;
};

}  // namespace lumi
