#pragma once

#include <stdexcept>
#include <string>

#include "platform/value/Value.h"

namespace lumi {

// The project's exception base. It records the call stack where it is constructed: a stack
// taken where an error is caught would look the same for every error and could not tell two
// faults apart.
class Error : public std::runtime_error {
public:
    explicit Error(const std::string& message, int errorId = 0, std::string name = "Error", Value details = {});

    const std::string& name() const { return name_; }
    int errorId() const { return errorId_; }
    const Value& details() const { return details_; }
    const std::string& stack() const { return stack_; }

private:
    std::string name_;
    int errorId_;
    Value details_;
    std::string stack_;
};

// The current call stack, one frame a line, innermost first, leaving out `skip` frames.
std::string captureStack(int skip = 1);

}  // namespace lumi
