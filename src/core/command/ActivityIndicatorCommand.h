#pragma once

#include <memory>

#include "platform/inject/Injector.h"
#include "platform/value/ValueList.h"

namespace lumi {

// The base of the activity-indicator commands: it receives the show flag and the screen
// position and does nothing of its own.
class ActivityIndicatorCommand {
public:
    virtual ~ActivityIndicatorCommand() = default;
    virtual void inject(Injector& injector) {
        std::shared_ptr<ValueList> values;
        injector.fill(values);
        if (values && !values->empty()) show_ = (*values)[0].asBool().value_or(false);
        if (values && values->size() > 1) position_ = (*values)[1];
    }
    virtual void execute() {}

    bool show() const { return show_; }
    const Value& position() const { return position_; }

private:
    bool show_ = false;
    Value position_;
};

}  // namespace lumi
