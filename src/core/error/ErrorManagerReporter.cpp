/*
 * Passes every report straight on to the ErrorManager current at the moment of the call, whichever
 * of the two interfaces it came through.
 */
#include "core/error/ErrorManagerReporter.h"

#include "core/error/ErrorManager.h"

namespace lumi {

void ErrorManagerReporter::onUncaughtError(std::exception_ptr error) { ErrorManager::current().onUncaughtError(error); }

void ErrorManagerReporter::reportClientError(std::string_view name, std::optional<std::string_view> message,
                                             std::optional<std::string_view> stackTrace,
                                             std::optional<std::string_view> consoleTrace, const Value& details) {
    ErrorManager::current().reportClientError(name, message, stackTrace, consoleTrace, details);
}

void ErrorManagerReporter::reportClientError(const std::string& name, const std::string& message,
                                             const std::string& stackTrace,
                                             const std::optional<std::string>& consoleTrace, const Value& details) {
    // Converted by hand so that an absent console trace stays absent instead of becoming an empty
    // text. The view borrows the caller's string, which lives until the call returns.
    std::optional<std::string_view> console;
    if (consoleTrace) console = *consoleTrace;
    ErrorManager::current().reportClientError(name, message, stackTrace, console, details);
}

ErrorManagerReporter& ErrorManagerReporter::shared() {
    // Built on the first call; later calls return the same object.
    static ErrorManagerReporter reporter;
    return reporter;
}

}  // namespace lumi
