#pragma once

#include <memory>

#include "core/util/IErrorReporter.h"

namespace lumi {

// The process-wide error reporter. The composition root installs the error manager here; tests
// install a recording one. Without one, reports go to standard error.
class ErrorReporting {
public:
    static IErrorReporter& current();
    // Null puts the standard-error reporter back.
    static void setCurrent(std::shared_ptr<IErrorReporter> reporter);
};

}  // namespace lumi
