#pragma once

#include <optional>

#include "platform/device/DeviceInfo.h"

namespace lumi {

// The resolution and density of the display that holds the game (SDL video must be up).
std::optional<ScreenResolution> sdlScreenResolution(int displayIndex = 0);

}  // namespace lumi
