/*
 * Supplies the default problem handler, which wraps the problem in an exception pointer and passes
 * it on without throwing it here.
 */
#include "platform/native/common/NativeProblem.h"

#include <exception>

#include "platform/error/Error.h"
#include "platform/error/UncaughtErrors.h"

namespace lumi {

NativeProblemHandler reportThroughUncaughtErrors() {
    return [](const NativeProblem& problem) {
        UncaughtErrors::report(
            std::make_exception_ptr(Error(problem.service + ": " + problem.message, 0, "NativeServiceError")));
    };
}

}  // namespace lumi
