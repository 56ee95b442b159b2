#pragma once

#include <cstdio>
#include <optional>
#include <string>

#include "core/error/IClientErrorReporter.h"

namespace lumi {

// Client errors written to the standard error stream, for as long as no reporter that posts
// them is in place.
class StderrErrorReporter : public IClientErrorReporter {
public:
    void reportClientError(const std::string& name, const std::string& message, const std::string& stackTrace,
                           const std::optional<std::string>&, const Value&) override {
        std::fprintf(stderr, "Client error: %s %s\n%s\n", name.c_str(), message.c_str(), stackTrace.c_str());
    }
};

}  // namespace lumi
