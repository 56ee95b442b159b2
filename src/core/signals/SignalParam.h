#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "platform/signal/ValueType.h"

namespace lumi {

// One constructor argument of a named signal: a text (the signal's name, when it comes first)
// or a value type.
class SignalParam {
public:
    SignalParam(const char* text) : param_(std::string(text)) {}
    SignalParam(std::string text) : param_(std::move(text)) {}
    SignalParam(std::string_view text) : param_(std::string(text)) {}
    SignalParam(ValueType type) : param_(std::move(type)) {}

    bool isText() const { return std::holds_alternative<std::string>(param_); }
    const std::string& text() const { return std::get<std::string>(param_); }
    const ValueType& type() const { return std::get<ValueType>(param_); }

private:
    std::variant<std::string, ValueType> param_;
};

}  // namespace lumi
