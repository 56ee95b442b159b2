#pragma once

#include <string>
#include <string_view>

#include "screen/expression/Operator.h"

namespace lumi {

// "!" of one operand, "&&" and "||" of two. Both operands are calculated before the operator
// (a call on either side always runs); "&&" gives the left operand when it is not true, else
// the right, and "||" the left when it is true, else the right.
class LogicalOperator : public Operator {
public:
    static constexpr std::string_view NOT = "!";
    static constexpr std::string_view AND = "&&";
    static constexpr std::string_view OR = "||";

    static bool isLogicalOperator(std::string_view text) { return text == NOT || text == AND || text == OR; }

    explicit LogicalOperator(std::string name) : Operator(std::move(name)) {}
    int getDimension() const override { return name() == NOT ? 1 : 2; }
    Value eval(std::span<const Value> operands) const override;
};

}  // namespace lumi
