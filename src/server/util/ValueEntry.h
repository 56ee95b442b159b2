#pragma once

#include <string_view>

#include "platform/value/Value.h"

namespace lumi {

// The entry under a text key of an object or a dictionary (whose keys are compared as text,
// so a number key 12 is found as "12"); none when absent or when the value is neither.
const Value* valueEntry(const Value& map, std::string_view key);

}  // namespace lumi
