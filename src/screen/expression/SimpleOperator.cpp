/*
 * Calculates by operator name, reading operands as numbers except where "+" joins texts. The
 * caller must pass as many operands as getDimension tells.
 */
#include "screen/expression/SimpleOperator.h"

#include <cmath>

#include "platform/error/Error.h"
#include "screen/expression/EvalValues.h"

namespace lumi {

bool SimpleOperator::isSimpleOperator(std::string_view text) {
    return text == ADD_OPERATOR || text == SUBTRACT_OPERATOR || text == MULTIPLY_OPERATOR || text == DIVIDE_OPERATOR ||
           text == REMAINDER_OPERATOR || text == POWER_OPERATOR;
}

int SimpleOperator::getDimension() const { return name() == PLUS_ADD_OPERATOR || name() == PLUS_SUBTRACT_OPERATOR ? 1 : 2; }

Value SimpleOperator::eval(std::span<const Value> operands) const {
    const std::string& op = name();
    // The operand passes through unread, so a text stays a text.
    if (op == PLUS_ADD_OPERATOR) return operands[0];
    // Subtracting from 0 turns 0 into 0, where a plain negation would give -0.
    if (op == PLUS_SUBTRACT_OPERATOR) return Value(0 - EvalValues::toNumber(operands[0]));
    const Value& a = operands[0];
    const Value& b = operands[1];
    if (op == ADD_OPERATOR) {
        // One text or object is enough to join: 1 + "2" gives "12", while true + 1 gives 2.
        const bool text = a.isString() || b.isString() || EvalValues::isObject(a) || EvalValues::isObject(b);
        if (text) return Value(EvalValues::toText(a) + EvalValues::toText(b));
        return Value(EvalValues::toNumber(a) + EvalValues::toNumber(b));
    }
    const double x = EvalValues::toNumber(a), y = EvalValues::toNumber(b);
    if (op == SUBTRACT_OPERATOR) return Value(x - y);
    if (op == MULTIPLY_OPERATOR) return Value(x * y);
    if (op == DIVIDE_OPERATOR) return Value(x / y);
    // The result takes the sign of the left operand: -7 % 3 gives -1.
    if (op == REMAINDER_OPERATOR) return Value(std::fmod(x, y));
    if (op == POWER_OPERATOR) return Value(std::pow(x, y));
    // Prefix forms such as "*1" have no branch and end here.
    throw Error("Illegal Operator");
}

}  // namespace lumi
