/*
 * Stands in for the client error reporter and appends reports to a list in call order. The
 * optional string argument is dropped, so a test cannot check it through this class.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/error/IClientErrorReporter.h"

namespace lumi::testing {

// Keeps every client error report.
class RecordingErrorReporter : public IClientErrorReporter {
public:
    struct Report {
        std::string name;
        std::string message;
        std::string stackTrace;
        Value details;
    };
    void reportClientError(const std::string& name, const std::string& message, const std::string& stackTrace,
                           const std::optional<std::string>&, const Value& details) override {
        reports.push_back({name, message, stackTrace, details});
    }
    std::vector<Report> reports;
};

}  // namespace lumi::testing
