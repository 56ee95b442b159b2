/*
 * Passes text input and clipboard requests straight to SDL, keeping no state of its own.
 */
#include "platform/app/SdlTextInput.h"

#include <SDL.h>

namespace lumi {

void SdlTextInput::startTextInput() { SDL_StartTextInput(); }
void SdlTextInput::stopTextInput() { SDL_StopTextInput(); }
bool SdlTextInput::isTextInputActive() const { return SDL_IsTextInputActive() == SDL_TRUE; }

std::string SdlTextInput::clipboardText() const {
    char* text = SDL_GetClipboardText();
    if (!text) return {};
    std::string out(text);
    // SDL allocated this text, so it must go back through SDL_free, after the copy is made.
    SDL_free(text);
    return out;
}

void SdlTextInput::setClipboardText(const std::string& text) { SDL_SetClipboardText(text.c_str()); }

}  // namespace lumi
