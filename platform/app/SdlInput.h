#pragma once

#include "platform/app/InputSink.h"

namespace lumi {

// Input from SDL's event queue: mouse and fingers as touches (the mouse is touch 0, fingers
// count from 1), keys with the runtime's key codes, window focus and size, quit. Positions
// are converted to drawable pixels. Typed text (SDL_TEXTINPUT) arrives as text; starting and
// stopping it and the clipboard are SDL's (SdlTextInput).
class SdlInput : public InputSource {
public:
    SdlInput();
    ~SdlInput() override;
    void pump(InputSink& sink) override;
    std::shared_ptr<TextInputSystem> textInput() override;

    // The runtime's key code for an SDL key.
    static int keyCodeFor(int sdlKey);

private:
    bool ownsEvents_ = false;
};

}  // namespace lumi
