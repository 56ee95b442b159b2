/*
 * Asks SDL for a display's desktop size and density; without a size there is no result.
 */
#include "platform/device_sdl/SdlScreen.h"

#include <SDL.h>

namespace lumi {

std::optional<ScreenResolution> sdlScreenResolution(int displayIndex) {
    SDL_DisplayMode mode{};
    if (SDL_GetDesktopDisplayMode(displayIndex, &mode) != 0) return std::nullopt;
    ScreenResolution screen{mode.w, mode.h, 96};
    float dpi = 0;
    // An unknown density leaves 96; a known one is rounded, 109.7 to 110.
    if (SDL_GetDisplayDPI(displayIndex, &dpi, nullptr, nullptr) == 0 && dpi > 0) screen.dpi = static_cast<int>(dpi + 0.5f);
    return screen;
}

}  // namespace lumi
