#pragma once

#include <exception>
#include <functional>
#include <string>
#include <utility>

#include "platform/value/Value.h"

namespace lumi {

// What the uncaught-error hook is told about an exception that escaped a piece of work.
struct UncaughtError {
    std::string typeName;  // "Error" and the like for project errors, the C++ type otherwise
    std::string message;
    int errorId = 0;
    Value details;
    std::string stack;     // where a project error was thrown; empty for other exceptions
    std::exception_ptr exception;

    // The error as a stack trace reads: "<type>: <message>", then the frames it carries on
    // the following lines.
    std::string stackTrace() const;
};

// One process-wide hook for exceptions that escape a listener, timer, scheduled call or
// process step. Every place that runs outside code calls runGuarded (or report from its own
// catch), so one failing callback never stops the frame loop. Without a hook the error is
// written to stderr.
class UncaughtErrors {
public:
    using Hook = std::function<void(const UncaughtError&)>;

    // Installs the hook and returns the one it replaces.
    static Hook setHook(Hook hook);
    static void report(std::exception_ptr error);
    static UncaughtError describe(std::exception_ptr error);

    template <typename F>
    static bool runGuarded(F&& work) {
        try {
            std::forward<F>(work)();
            return true;
        } catch (...) {
            report(std::current_exception());
            return false;
        }
    }
};

}  // namespace lumi
