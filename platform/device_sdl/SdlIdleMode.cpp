/*
 * Records the mode and disables SDL's screen saver for KeepAwake, enabling it otherwise.
 */
#include "platform/device_sdl/SdlIdleMode.h"

#include <SDL.h>

namespace lumi {

void SdlIdleMode::setIdleMode(IdleMode mode) {
    mode_ = mode;
    if (mode == IdleMode::KeepAwake) SDL_DisableScreenSaver();
    else SDL_EnableScreenSaver();
}

}  // namespace lumi
