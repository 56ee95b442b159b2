/*
 * Applies the truth rule to operands that are already calculated.
 */
#include "screen/expression/LogicalOperator.h"

#include "screen/expression/EvalValues.h"

namespace lumi {

Value LogicalOperator::eval(std::span<const Value> operands) const {
    if (name() == NOT) return Value(!EvalValues::truthy(operands[0]));
    const Value& a = operands[0];
    const Value& b = operands[1];
    // Hands on an operand itself: 3 && 5 gives 5.
    if (name() == AND) return EvalValues::truthy(a) ? b : a;
    return EvalValues::truthy(a) ? a : b;
}

}  // namespace lumi
