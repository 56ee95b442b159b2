#pragma once

#include <exception>
#include <string>

namespace lumi {

// The name, message and stack that the native root logs for an uncaught error.
//
// An error object (any std::exception; a lumi::Error brings its own name and stack) gives its
// own. Anything else thrown is read as a value: a lumi::Value object gives its "code" member
// as the name and its "message" member as the message; when either cannot be read (not an
// object, a member missing, or something else thrown) the name and message are the translated
// texts "tzc_ipad_1" and "tzc_ipad_2" of the bundle "UI". What is not known stays "n/a".
struct UncaughtErrorDescription {
    static constexpr const char* NOT_AVAILABLE = "n/a";

    std::string name = NOT_AVAILABLE;
    std::string message = NOT_AVAILABLE;
    std::string stack = NOT_AVAILABLE;

    static UncaughtErrorDescription of(std::exception_ptr error);
};

}  // namespace lumi
