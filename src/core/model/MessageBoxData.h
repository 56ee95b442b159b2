#pragma once

#include <limits>
#include <string>

#include "core/enum/MessageBoxType.h"
#include "platform/value/HostObject.h"
#include "platform/value/Value.h"

namespace lumi {

// The record of one message box: what it shows and what its buttons do. It travels as a value
// through "DisplayMessageBoxSignal" and is held by the box that shows it.
//
// A non-empty second button text gives the box two buttons; otherwise it has one, which runs
// the first action. The actions are function values (or none) called without arguments; the
// third runs once the chips of a chip kind of box have landed. A box made without a kind is a
// scrolling text box; one without a chips amount (not a number) shows none.
struct MessageBoxData : HostObject {
    std::string title;
    std::string message;
    double chipsAmount = std::numeric_limits<double>::quiet_NaN();
    std::string button1Text;
    std::string button2Text;
    Value callbackAction1;
    Value callbackAction2;
    Value callbackAction3;
    std::string messageBoxType{MessageBoxType::SCROLL_TEXT};
    bool showCloseButton = false;
    // Whether pressing a button closes the box after its action.
    bool autoClose = true;

    std::string describe() const override { return "[MessageBoxData]"; }
};

}  // namespace lumi
