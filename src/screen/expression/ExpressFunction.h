#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/value/Value.h"
#include "screen/expression/Token.h"

namespace lumi {

class ExpressionEvaluator;

// A function call inside an expression: the function's name and its parameter text with the
// outer brackets, "(a,min(b,c))". The parameters are cut and calculated anew on every call,
// with the evaluator that calculates the call; the result is always a number.
class ExpressFunction : public Token {
public:
    ExpressFunction(std::string name, std::string parameterString)
        : name_(std::move(name)), parameterString_(std::move(parameterString)) {}

    const std::string& name() const override { return name_; }
    const std::string& parameterString() const { return parameterString_; }

    // The parameter texts of a parameter string: «(a,min(b,c))» gives "a" and «min(b,c)»,
    // «((a+b),c)» gives «(a+b)» and "c", "()" none.
    static std::vector<std::string> parameterList(std::string_view parameterString);

    // Calculates each parameter as a whole expression, finds the function (the context's
    // callable member, the math library, a callback that the context's lookup gives) and
    // calls it; the result read as a number. "Function Not Found" when nothing answers.
    Value eval(ExpressionEvaluator& evaluator) const;

private:
    std::string name_;
    std::string parameterString_;
};

}  // namespace lumi
