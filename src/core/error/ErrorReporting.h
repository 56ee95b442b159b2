#pragma once

#include <memory>

#include "core/error/IErrorReporter.h"

namespace lumi {

// Where the scheduler and the native root send their reports: the error manager unless a
// test installs a reporter of its own.
class ErrorReporting {
public:
    static IErrorReporter& current();
    // Null puts the error manager back.
    static void setCurrent(std::shared_ptr<IErrorReporter> reporter);
};

}  // namespace lumi
