#pragma once

#include <cstddef>

#include "platform/value/Value.h"
#include "screen/expression/Token.h"

namespace lumi {

class ExpressionEvaluator;

// Calculates a postfix list on a value stack: names take their values and calls their
// results through the evaluator, operators take as many values as their dimension ("lack
// operand(s) for operator '<name>'" when fewer are there), and exactly one value must remain
// ("redundant operand(s)"). A bracket left from an unclosed "(" is "Unknown element: (".
class Calculator {
public:
    Value eval(const TokenList& postfix, std::size_t offset, std::size_t length, ExpressionEvaluator& evaluator) const;
    Value eval(const TokenList& postfix, ExpressionEvaluator& evaluator) const {
        return eval(postfix, 0, postfix.size(), evaluator);
    }
};

}  // namespace lumi
