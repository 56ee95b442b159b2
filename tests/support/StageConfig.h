#pragma once

#include "platform/app/Application.h"

namespace lumi::testing {

// The shell's settings for a stage of the given design size; the window it is drawn into may
// be smaller.
inline ApplicationConfig stageConfig(int width, int height) {
    ApplicationConfig config;
    config.stageWidth = width;
    config.stageHeight = height;
    return config;
}

}  // namespace lumi::testing
