/*
 * Recognises the comparison operators by their text and applies them to two values. The comparing
 * itself is left to EvalValues; this code only picks the equality or the order to ask for.
 */
#include "screen/expression/Condition.h"

#include "screen/expression/EvalValues.h"

namespace lumi {

bool Condition::isCondition(std::string_view text) {
    return text == LESS_THAN || text == LESS_THAN_OR_EQUAL_TO || text == GREATER_THAN ||
           text == GREATER_THAN_OR_EQUAL_TO || text == EQUALS || text == NOT_EQUAL_TO_1 || text == NOT_EQUAL_TO_2;
}

Value Condition::eval(std::span<const Value> operands) const {
    using Order = EvalValues::Order;
    // Exactly two operands are expected, left one first, and the count is not checked here;
    // Calculator takes it from getDimension.
    const Value& a = operands[0];
    const Value& b = operands[1];
    const std::string& op = name();
    if (op == EQUALS) return Value(EvalValues::looseEquals(a, b));
    if (op == NOT_EQUAL_TO_1 || op == NOT_EQUAL_TO_2) return Value(!EvalValues::looseEquals(a, b));
    if (op == LESS_THAN) return Value(EvalValues::compare(a, b, Order::Less));
    if (op == LESS_THAN_OR_EQUAL_TO) return Value(EvalValues::compare(a, b, Order::LessOrEqual));
    if (op == GREATER_THAN) return Value(EvalValues::compare(a, b, Order::Greater));
    // Reached by ">=" but also by any name not matched above, so a Condition should be made only
    // from text that isCondition accepts.
    return Value(EvalValues::compare(a, b, Order::GreaterOrEqual));
}

}  // namespace lumi
