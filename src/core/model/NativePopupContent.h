#pragma once

#include <optional>
#include <string>

#include "platform/value/HostObject.h"
#include "platform/value/Value.h"

namespace lumi {

// One native alert to show: a title, a message and one or two buttons, each with a function
// value (or none) run when it is pressed. Travels as a value through
// "DisplayNativePopupCommandSignal"; an alert without a second button leaves its text unset or
// empty.
struct NativePopupContent : HostObject {
    std::string title;
    std::string message;
    std::string button1Text;
    Value button1Callback;
    std::optional<std::string> button2Text;
    Value button2Callback;
};

}  // namespace lumi
