#pragma once

#include "platform/app/TextInputSystem.h"

namespace lumi {

// SDL's text input (typed text arrives as SDL_TEXTINPUT, delivered by SdlInput) and clipboard.
class SdlTextInput : public TextInputSystem {
public:
    void startTextInput() override;
    void stopTextInput() override;
    bool isTextInputActive() const override;
    std::string clipboardText() const override;
    void setClipboardText(const std::string& text) override;
};

}  // namespace lumi
