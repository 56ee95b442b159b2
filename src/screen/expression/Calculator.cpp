/*
 * Walks a slice of a postfix list once, from left to right, with a stack of values. Numbers,
 * variables and function results are pushed; an operator replaces its operands on top of the stack
 * with its result. The evaluator supplies names and calls, and malformed input ends in an Error.
 */
#include "screen/expression/Calculator.h"

#include <memory>
#include <span>
#include <vector>

#include "platform/error/Error.h"
#include "screen/expression/ExpressFunction.h"
#include "screen/expression/ExpressionEvaluator.h"
#include "screen/expression/Operator.h"
#include "screen/expression/Variable.h"

namespace lumi {

Value Calculator::eval(const TokenList& postfix, std::size_t offset, std::size_t length,
                       ExpressionEvaluator& evaluator) const {
    // Subtracting, rather than adding offset and length, keeps a huge length from wrapping around
    // and passing the check.
    if (offset > postfix.size() || length > postfix.size() - offset) throw Error("Error");
    // Held until the calculation returns, so it also spans the function calls below, which receive
    // the same evaluator.
    const ExpressionEvaluator::Nesting nesting(evaluator);
    std::vector<Value> stack;
    for (std::size_t i = offset; i < offset + length; ++i) {
        const ExpressionToken& entry = postfix[i];
        if (const double* number = std::get_if<double>(&entry)) {
            stack.emplace_back(*number);
            continue;
        }
        const Token* token = std::get<std::shared_ptr<const Token>>(entry).get();
        if (const auto* variable = dynamic_cast<const Variable*>(token)) {
            stack.push_back(evaluator.valueOf(variable->name()));
        } else if (const auto* function = dynamic_cast<const ExpressFunction*>(token)) {
            stack.push_back(function->eval(evaluator));
        } else if (const auto* op = dynamic_cast<const Operator*>(token)) {
            const auto dimension = static_cast<std::size_t>(op->getDimension());
            if (stack.size() < dimension) throw Error("lack operand(s) for operator '" + op->name() + "'");
            // Operands are passed in the order they were written: for 7 2 - the span is {7, 2}. It
            // views the stack itself, so the result must be complete before the operands are
            // dropped.
            Value result = op->eval(std::span<const Value>(stack).subspan(stack.size() - dimension));
            stack.resize(stack.size() - dimension);
            stack.push_back(std::move(result));
        } else {
            // A null token fails all three casts and also ends here, with an empty name in the
            // message.
            throw Error("Unknown element: " + (token ? token->name() : std::string()));
        }
    }
    // An empty slice leaves no value and fails with this same message.
    if (stack.size() != 1) throw Error("redundant operand(s)");
    return std::move(stack.front());
}

}  // namespace lumi
