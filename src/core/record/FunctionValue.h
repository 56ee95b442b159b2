#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <utility>

#include "platform/value/HostObject.h"
#include "platform/value/Value.h"

namespace lumi {

// A function held as a value: something to call and the text that stands for it when it is
// written out.
class FunctionValue : public HostObject {
public:
    using Body = std::function<Value(std::span<const Value>)>;

    explicit FunctionValue(Body body, std::string text = "function Function() {}")
        : body_(std::move(body)), text_(std::move(text)) {}

    // A value that runs an action and answers nothing, for the callbacks of boxes and signals.
    static Value ofAction(std::function<void()> action) {
        return Value(std::shared_ptr<HostObject>(std::make_shared<FunctionValue>(
            [action = std::move(action)](std::span<const Value>) {
                action();
                return Value();
            })));
    }

    Value call(std::span<const Value> args) const { return body_ ? body_(args) : Value(); }
    const std::string& text() const { return text_; }
    std::string describe() const override { return text_; }

private:
    Body body_;
    std::string text_;
};

}  // namespace lumi
