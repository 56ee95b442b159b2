#pragma once

#include "platform/inject/BasicMediatorMap.h"
#include "platform/inject/DisplayViewTree.h"

namespace lumi {

// The mediator map of a context over the display list.
using MediatorMap = BasicMediatorMap<DisplayObject>;

}  // namespace lumi
