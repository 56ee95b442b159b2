#pragma once

#include <cstdint>
#include <string_view>

#include "platform/event/Event.h"

namespace lumi {

// Key codes of the runtime. Letters use their upper-case character code, digits theirs; the
// other keys have codes of their own.
namespace KeyCode {
inline constexpr int BACKSPACE = 8;
inline constexpr int TAB = 9;
inline constexpr int ENTER = 13;
inline constexpr int SHIFT = 16;
inline constexpr int CONTROL = 17;
inline constexpr int ALT = 18;
inline constexpr int ESCAPE = 27;
inline constexpr int SPACE = 32;
inline constexpr int LEFT = 37;
inline constexpr int UP = 38;
inline constexpr int RIGHT = 39;
inline constexpr int DOWN = 40;
inline constexpr int DELETE = 46;
inline constexpr int F1 = 112;
// The device's back key.
inline constexpr int BACK = 16777238;
}  // namespace KeyCode

// "keyDown" and "keyUp", dispatched on the stage. A listener that calls preventDefault keeps
// the key's default action (the back key leaving the application) from happening.
class KeyboardEvent : public Event {
public:
    static constexpr std::string_view KEY_DOWN = "keyDown";
    static constexpr std::string_view KEY_UP = "keyUp";

    KeyboardEvent(std::string_view type, int keyCode, uint32_t charCode = 0, bool shift = false, bool ctrl = false,
                  bool alt = false)
        : Event(type), keyCode_(keyCode), charCode_(charCode), shift_(shift), ctrl_(ctrl), alt_(alt) {}

    int keyCode() const { return keyCode_; }
    uint32_t charCode() const { return charCode_; }
    bool shiftKey() const { return shift_; }
    bool ctrlKey() const { return ctrl_; }
    bool altKey() const { return alt_; }

private:
    int keyCode_;
    uint32_t charCode_;
    bool shift_, ctrl_, alt_;
};

}  // namespace lumi
