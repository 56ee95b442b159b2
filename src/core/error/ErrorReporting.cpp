#include "core/error/ErrorReporting.h"

#include "core/error/ErrorManagerReporter.h"

namespace lumi {
namespace {

// The application's reporter, never destroyed: reports may come during static destruction.
std::shared_ptr<IErrorReporter> managerReporter() {
    return std::shared_ptr<IErrorReporter>(std::shared_ptr<void>(), &ErrorManagerReporter::shared());
}

std::shared_ptr<IErrorReporter>& slot() {
    static std::shared_ptr<IErrorReporter> reporter = managerReporter();
    return reporter;
}

}  // namespace

IErrorReporter& ErrorReporting::current() { return *slot(); }

void ErrorReporting::setCurrent(std::shared_ptr<IErrorReporter> reporter) {
    slot() = reporter ? std::move(reporter) : managerReporter();
}

}  // namespace lumi
