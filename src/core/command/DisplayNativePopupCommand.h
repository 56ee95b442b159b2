#pragma once

#include <memory>

#include "platform/value/ValueList.h"

namespace lumi {

class AlertService;
class Injector;

// Runs on "DisplayNativePopupCommandSignal" (a NativePopupContent): shows it as a native alert
// with the title, the message and the first button; the second button only when its text is
// set and not empty. A button's callback is a function value, called with no arguments.
class DisplayNativePopupCommand {
public:
    void inject(Injector& injector);
    void execute();

private:
    std::shared_ptr<ValueList> values_;
    std::shared_ptr<AlertService> alerts_;
};

}  // namespace lumi
