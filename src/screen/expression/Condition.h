/*
 * Defines the two-operand operators that yield a boolean, chosen by their name when evaluated. The
 * same text also gives their rank in Converter's table, so a new comparison needs an entry there
 * as well as in isCondition and eval.
 */
#pragma once

#include <string>
#include <string_view>

#include "screen/expression/Operator.h"

namespace lumi {

// The comparisons "<", "<=", ">", ">=" and the equalities "==", "!=" and "<>" (loose).
class Condition : public Operator {
public:
    static constexpr std::string_view LESS_THAN = "<";
    static constexpr std::string_view LESS_THAN_OR_EQUAL_TO = "<=";
    static constexpr std::string_view GREATER_THAN = ">";
    static constexpr std::string_view GREATER_THAN_OR_EQUAL_TO = ">=";
    static constexpr std::string_view EQUALS = "==";
    // Both spellings of inequality give the same result.
    static constexpr std::string_view NOT_EQUAL_TO_1 = "!=";
    static constexpr std::string_view NOT_EQUAL_TO_2 = "<>";

    static bool isCondition(std::string_view text);

    explicit Condition(std::string name) : Operator(std::move(name)) {}
    // Calculator pops this many values before calling eval, which reads operands 0 and 1.
    int getDimension() const override { return 2; }
    Value eval(std::span<const Value> operands) const override;
};

}  // namespace lumi
