#pragma once

#include <vector>

#include "platform/value/Value.h"

namespace lumi {

// An ordered list of dynamic values: the payload of a dynamic signal dispatch and the
// parameters of a tween callback.
using ValueList = std::vector<Value>;

}  // namespace lumi
