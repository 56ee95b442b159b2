#pragma once

#include <functional>
#include <vector>

#include "platform/value/Value.h"

namespace lumi {

// A success or failure function of a service request, called with whatever the service hands
// on. An empty function and nop both mean "no callback".
using ServiceCallback = std::function<void(const std::vector<Value>& args)>;

}  // namespace lumi
