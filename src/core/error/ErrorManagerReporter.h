#pragma once

#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "core/error/IClientErrorReporter.h"
#include "core/error/IErrorReporter.h"

namespace lumi {

// The process-wide error manager behind both report seams: the scheduler's and native root's
// (IErrorReporter) and the one the mapper and the services are given (IClientErrorReporter).
// It holds no manager of its own: each report goes to ErrorManager::current() of the moment,
// so a manager installed later (or by a test) receives it.
class ErrorManagerReporter : public IErrorReporter, public IClientErrorReporter {
public:
    void onUncaughtError(std::exception_ptr error) override;
    void reportClientError(std::string_view name, std::optional<std::string_view> message,
                           std::optional<std::string_view> stackTrace, std::optional<std::string_view> consoleTrace,
                           const Value& details) override;
    void reportClientError(const std::string& name, const std::string& message, const std::string& stackTrace,
                           const std::optional<std::string>& consoleTrace, const Value& details) override;

    // The one the application shares.
    static ErrorManagerReporter& shared();
};

}  // namespace lumi
