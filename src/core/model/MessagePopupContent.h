#pragma once

#include <string>

#include "platform/value/HostObject.h"

namespace lumi {

// The texts of a simple message pop-up: a title, a message and the one button's label.
struct MessagePopupContent : HostObject {
    std::string title;
    std::string message;
    std::string button;
};

}  // namespace lumi
