#pragma once

#include <functional>
#include <string>

namespace lumi {

// Something a native service could not do or was asked wrongly: a call after dispose, an
// unknown event name, malformed data, an unscripted call to a fake. The message names the
// service and the operation, never the value of an argument: tokens, keys, receipts, payloads
// and links pass through these services, and a report is as readable as a log.
struct NativeProblem {
    std::string service;  // "billing", "facebook", "push", "firebase", "ads", "attribution", "extension"
    std::string message;
};

using NativeProblemHandler = std::function<void(const NativeProblem&)>;

// The handler the game runs with: each problem becomes an Error ("NativeServiceError") handed
// to the uncaught-error hook, which the native root routes to the client error reports.
NativeProblemHandler reportThroughUncaughtErrors();

}  // namespace lumi
