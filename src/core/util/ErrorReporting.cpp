/*
 * Keeps one replaceable reporter for the process, by default an adapter that forwards each report
 * to the error manager. The adapter asks for the current manager on every call, so it holds no
 * pointer to an old one.
 */
#include "core/util/ErrorReporting.h"

#include "core/util/ErrorManager.h"

namespace lumi {
namespace {

// Hands everything to the process-wide error manager.
class ErrorManagerReporter : public IErrorReporter {
public:
    void onUncaughtError(std::exception_ptr error) override { ErrorManager::current().onUncaughtError(error); }
    void reportClientError(std::string_view name, std::optional<std::string_view> message,
                           std::optional<std::string_view> stackTrace, std::optional<std::string_view> consoleTrace,
                           const Value& details) override {
        ErrorManager::current().reportClientError(name, message, stackTrace, consoleTrace, details);
    }
};

std::shared_ptr<IErrorReporter>& slot() {
    static std::shared_ptr<IErrorReporter> reporter = std::make_shared<ErrorManagerReporter>();
    return reporter;
}

}  // namespace

// The reference is borrowed: setCurrent() may destroy the reporter behind it, so fetch it anew
// instead of storing it.
IErrorReporter& ErrorReporting::current() { return *slot(); }

void ErrorReporting::setCurrent(std::shared_ptr<IErrorReporter> reporter) {
    slot() = reporter ? std::move(reporter) : std::make_shared<ErrorManagerReporter>();
}

}  // namespace lumi
