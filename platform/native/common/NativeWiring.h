#pragma once

#include <memory>

#include "platform/native/common/NativePump.h"
#include "platform/native/common/NativeProblem.h"

namespace lumi {

// What every native service is built with: the pump its answers go through and where its
// problems are reported. An empty handler reports through the uncaught-error hook.
struct NativeWiring {
    std::shared_ptr<NativePump> pump;
    NativeProblemHandler report;
};

}  // namespace lumi
