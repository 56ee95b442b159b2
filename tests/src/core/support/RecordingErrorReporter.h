#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/error/ErrorReporting.h"
#include "platform/error/UncaughtErrors.h"
#include "platform/json/JsonWriter.h"

namespace lumi {

// Installs itself as the error reporter (and as the uncaught-error hook) while it lives, and
// keeps what it is told.
class RecordingErrorReporter : public IErrorReporter {
public:
    struct Report {
        std::string name;
        std::optional<std::string> message, stackTrace, consoleTrace;
        std::string details;  // as JSON
    };

    static std::shared_ptr<RecordingErrorReporter> install() {
        auto r = std::make_shared<RecordingErrorReporter>();
        ErrorReporting::setCurrent(r);
        std::weak_ptr<RecordingErrorReporter> weak = r;
        UncaughtErrors::setHook([weak](const UncaughtError& e) {
            if (auto self = weak.lock()) self->uncaught.push_back(e.message);
        });
        return r;
    }
    ~RecordingErrorReporter() override {
        UncaughtErrors::setHook(nullptr);
    }

    void onUncaughtError(std::exception_ptr error) override {
        uncaught.push_back(UncaughtErrors::describe(error).message);
    }
    void reportClientError(std::string_view name, std::optional<std::string_view> message,
                           std::optional<std::string_view> stackTrace, std::optional<std::string_view> consoleTrace,
                           const Value& details) override {
        auto text = [](std::optional<std::string_view> v) {
            return v ? std::optional<std::string>(std::string(*v)) : std::nullopt;
        };
        reports.push_back({std::string(name), text(message), text(stackTrace), text(consoleTrace), json::write(details)});
    }

    std::vector<std::string> uncaught;  // messages of uncaught errors
    std::vector<Report> reports;
};

// Puts the standard reporter back when the test ends.
struct ErrorReportingReset {
    ~ErrorReportingReset() {
        ErrorReporting::setCurrent(nullptr);
        UncaughtErrors::setHook(nullptr);
    }
};

}  // namespace lumi
