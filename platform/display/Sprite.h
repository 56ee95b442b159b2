#pragma once

#include "platform/display/DisplayObjectContainer.h"

namespace lumi {

// The plain container that screens, layers and processes build on.
class Sprite : public DisplayObjectContainer {
public:
    Sprite() = default;
};

}  // namespace lumi
