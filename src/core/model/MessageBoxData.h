#pragma once

#include <string>

#include "core/enum/MessageBoxType.h"
#include "platform/value/HostObject.h"
#include "platform/value/Value.h"

namespace lumi {

// The record of one message box. A box made without a kind is a scrolling text box. It travels
// as a value through "DisplayMessageBoxSignal".
struct MessageBoxData : HostObject {
    std::string title;
    std::string message;
    double chipsAmount = 0;
    std::string button1Text;
    std::string messageBoxType{MessageBoxType::SCROLL_TEXT};
    Value callbackAction3;  // a function value, or none
    bool autoClose = true;
};

}  // namespace lumi
