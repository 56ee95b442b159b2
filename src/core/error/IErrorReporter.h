#pragma once

#include <exception>
#include <optional>
#include <string_view>

#include "platform/value/Value.h"

namespace lumi {

// Where the scheduler and the native root send what goes wrong: uncaught errors and the
// explicit reports of a component. The error manager stands behind it (ErrorReporting); tests
// put a recording one in its place.
class IErrorReporter {
public:
    virtual ~IErrorReporter() = default;

    // One uncaught error of the application. Must not throw.
    virtual void onUncaughtError(std::exception_ptr error) = 0;
    // An explicit report: a name, an optional message, stack and console traces, and details
    // (an object whose fields join the report, or null). Must not throw.
    virtual void reportClientError(std::string_view name, std::optional<std::string_view> message,
                                   std::optional<std::string_view> stackTrace,
                                   std::optional<std::string_view> consoleTrace, const Value& details) = 0;
};

}  // namespace lumi
