#pragma once

#include <optional>
#include <string>

#include "platform/value/Value.h"

namespace lumi {

// Where components report a client error explicitly: a name, a message, the stack trace, the
// console trace (none when the reporter has none) and an object of details, or null.
class IClientErrorReporter {
public:
    virtual ~IClientErrorReporter() = default;
    virtual void reportClientError(const std::string& name, const std::string& message, const std::string& stackTrace,
                                   const std::optional<std::string>& consoleTrace, const Value& details) = 0;
};

}  // namespace lumi
