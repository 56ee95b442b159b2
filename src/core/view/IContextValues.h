#pragma once

#include <string_view>

#include "platform/value/Value.h"

namespace lumi {

// The data context of a screen as game records write into it: named values that the screen's
// bindings and triggers read.
class IContextValues {
public:
    virtual ~IContextValues() = default;
    // Stores the value under the name and gives it back. The bindings and triggers that read
    // the name run when the value differs from the stored one, or always when `forceChecks`
    // is set.
    virtual Value setContextValue(std::string_view name, const Value& value, bool forceChecks = false) = 0;
};

}  // namespace lumi
