/*
 * Records each input call as a closure over its arguments and replays them in order on the sink
 * given to pump. Nothing is checked or converted on the way.
 */
#include "platform/app/ScriptedInput.h"

namespace lumi {

void ScriptedInput::pointer(int id, TouchPhase phase, double x, double y) {
    queued_.push_back([=](InputSink& s) { s.pointer(id, phase, x, y); });
}
void ScriptedInput::key(bool down, int keyCode, uint32_t charCode, bool shift, bool ctrl) {
    // The last argument is alt, which a script has no way to set, so it is reported as not held.
    queued_.push_back([=](InputSink& s) { s.key(down, keyCode, charCode, shift, ctrl, false); });
}
void ScriptedInput::text(std::string utf8) {
    queued_.push_back([utf8 = std::move(utf8)](InputSink& s) { s.text(utf8); });
}
void ScriptedInput::resize(int width, int height) {
    queued_.push_back([=](InputSink& s) { s.windowResized(width, height); });
}
void ScriptedInput::focus(bool active) {
    queued_.push_back([=](InputSink& s) { s.focusChanged(active); });
}
void ScriptedInput::quit() {
    queued_.push_back([](InputSink& s) { s.quitRequested(); });
}
void ScriptedInput::invoke(std::string url) {
    queued_.push_back([url = std::move(url)](InputSink& s) { s.invoked(url); });
}
void ScriptedInput::graphicsReset() {
    queued_.push_back([](InputSink& s) { s.graphicsReset(); });
}

void ScriptedInput::pump(InputSink& sink) {
    std::vector<std::function<void(InputSink&)>> due;
    // Emptying the queue first means input queued by a handler waits for the next pump and cannot
    // disturb the loop below.
    due.swap(queued_);
    for (auto& f : due) f(sink);
}

}  // namespace lumi
