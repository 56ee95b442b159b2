#pragma once

#include <string_view>

#include "screen/expression/Token.h"

namespace lumi {

class ExpressionEvaluator;

// Cuts an expression text into tokens. The evaluator, when given, tells which names are
// functions (its context's members and the math library's); without one only the math
// library's are.
class Parser {
public:
    virtual ~Parser() = default;
    virtual TokenList parse(std::string_view expression, const ExpressionEvaluator* evaluator = nullptr) const = 0;
};

}  // namespace lumi
