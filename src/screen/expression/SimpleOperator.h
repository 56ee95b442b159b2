#pragma once

#include <string>
#include <string_view>

#include "screen/expression/Operator.h"

namespace lumi {

// The arithmetic operators "+", "-", "*", "/", "%" and "^", of two operands, and the prefix
// forms "+1" and "-1", of one. The tokenizer makes "*1", "/1", "%1" and "^1" the same way
// as the valid prefix forms; they take two operands and refuse them.
class SimpleOperator : public Operator {
public:
    static constexpr std::string_view ADD_OPERATOR = "+";
    static constexpr std::string_view SUBTRACT_OPERATOR = "-";
    static constexpr std::string_view MULTIPLY_OPERATOR = "*";
    static constexpr std::string_view DIVIDE_OPERATOR = "/";
    static constexpr std::string_view REMAINDER_OPERATOR = "%";
    static constexpr std::string_view POWER_OPERATOR = "^";
    static constexpr std::string_view PLUS_ADD_OPERATOR = "+1";
    static constexpr std::string_view PLUS_SUBTRACT_OPERATOR = "-1";

    // One of the six binary names (the prefix forms excluded).
    static bool isSimpleOperator(std::string_view text);

    explicit SimpleOperator(std::string name) : Operator(std::move(name)) {}
    int getDimension() const override;
    Value eval(std::span<const Value> operands) const override;
};

}  // namespace lumi
