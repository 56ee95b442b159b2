#pragma once

#include <string>
#include <string_view>

#include "platform/event/Event.h"

namespace lumi {

// "textInput", dispatched on the stage: text the keyboard (or an input method) typed, as UTF-8.
// Keys that edit (backspace, arrows, enter) come as key events instead.
class TextInputEvent : public Event {
public:
    static constexpr std::string_view TEXT_INPUT = "textInput";

    explicit TextInputEvent(std::string text) : Event(TEXT_INPUT), text_(std::move(text)) {}
    const std::string& text() const { return text_; }

private:
    std::string text_;
};

}  // namespace lumi
