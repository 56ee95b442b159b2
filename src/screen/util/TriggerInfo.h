#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/record/FunctionValue.h"
#include "platform/value/Value.h"

namespace lumi {

// A callback that runs when a name its expression read is set and the expression then gives
// something other than null, absent or false. The callback is told apart by its identity.
struct TriggerInfo {
    std::shared_ptr<const FunctionValue> func;
    std::string expression;
    // The callback's arguments; none calls it without any. More than 5 are refused when the
    // trigger fires.
    std::optional<std::vector<Value>> params;
};

}  // namespace lumi
