#pragma once

#include <vector>

#include "platform/error/UncaughtErrors.h"

namespace lumi {

// Takes every error reported as uncaught while it lives, instead of the hook, and then puts
// the previous hook back. For code that runs others' work through guarded calls (a signal's
// listeners) and must answer for that work's failures itself.
class UncaughtErrorCapture {
public:
    UncaughtErrorCapture();
    ~UncaughtErrorCapture();
    UncaughtErrorCapture(const UncaughtErrorCapture&) = delete;
    UncaughtErrorCapture& operator=(const UncaughtErrorCapture&) = delete;

    const std::vector<UncaughtError>& errors() const { return errors_; }

private:
    std::vector<UncaughtError> errors_;
    UncaughtErrors::Hook previous_;
};

}  // namespace lumi
