#pragma once

#include <memory>
#include <string>

#include "core/signals/BaseSignal.h"
#include "platform/value/HostObject.h"
#include "platform/value/Value.h"

namespace lumi {

// The signal (without values) that a table change carries for its listener to dispatch once
// the change has been shown; a value, so that it travels in the model's signals.
class CompletionSignal : public BaseSignal, public HostObject {
public:
    CompletionSignal() : BaseSignal("CompletionSignal") {}
    std::string describe() const override { return "[CompletionSignal]"; }

    // The signal as a signal value; null for none.
    static Value toValue(const std::shared_ptr<CompletionSignal>& signal) {
        return signal ? Value(signal) : Value::null();
    }
    // The signal a value carries; none for null or any other value.
    static std::shared_ptr<CompletionSignal> of(const Value& value) { return value.asHost<CompletionSignal>(); }
};

using Completion = std::shared_ptr<CompletionSignal>;

}  // namespace lumi
