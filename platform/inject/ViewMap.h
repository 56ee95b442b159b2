#pragma once

#include "platform/inject/BasicViewMap.h"
#include "platform/inject/DisplayViewTree.h"

namespace lumi {

// The view map of a context over the display list.
using ViewMap = BasicViewMap<DisplayObject>;

}  // namespace lumi
