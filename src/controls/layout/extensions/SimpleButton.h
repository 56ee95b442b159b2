#pragma once

#include "controls/layout/extensions/Button.h"
#include "controls/layout/extensions/SkinnedButton.h"

namespace lumi {

// The layout push button drawn by an image skin set up from the layout (see SkinnedButton).
class SimpleButton : public SkinnedButton<Button> {};

}  // namespace lumi
