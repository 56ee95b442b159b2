#include "core/util/ErrorReporting.h"

#include <cstdio>
#include <string>

#include "platform/error/UncaughtErrors.h"
#include "platform/json/JsonWriter.h"

namespace lumi {
namespace {

class StandardErrorReporter : public IErrorReporter {
public:
    void onUncaughtError(std::exception_ptr error) override {
        const UncaughtError e = UncaughtErrors::describe(error);
        std::fprintf(stderr, "uncaught %s: %s\n%s", e.typeName.c_str(), e.message.c_str(), e.stack.c_str());
    }
    void reportClientError(std::string_view name, std::optional<std::string_view> message,
                           std::optional<std::string_view>, std::optional<std::string_view>,
                           const Value& details) override {
        std::string line = "client error: " + std::string(name);
        if (message) line += ": " + std::string(*message);
        if (!details.isNullish()) line += " " + json::write(details);
        std::fprintf(stderr, "%s\n", line.c_str());
    }
};

std::shared_ptr<IErrorReporter>& slot() {
    static std::shared_ptr<IErrorReporter> reporter = std::make_shared<StandardErrorReporter>();
    return reporter;
}

}  // namespace

IErrorReporter& ErrorReporting::current() { return *slot(); }

void ErrorReporting::setCurrent(std::shared_ptr<IErrorReporter> reporter) {
    slot() = reporter ? std::move(reporter) : std::make_shared<StandardErrorReporter>();
}

}  // namespace lumi
