/*
 * Cuts a call's parameter text at its outermost commas, calculates each piece as an expression of
 * its own and hands the results to the evaluator.
 */
#include "screen/expression/ExpressFunction.h"

#include "screen/expression/ExpressionEvaluator.h"

namespace lumi {

std::vector<std::string> ExpressFunction::parameterList(std::string_view parameterString) {
    std::string_view inner = parameterString;
    if (!inner.empty() && inner.front() == '(') inner.remove_prefix(1);
    if (!inner.empty() && inner.back() == ')') inner.remove_suffix(1);

    // Pieces end at ",", "(" or ")"; a piece that ends in "," at depth 0 closes a parameter.
    std::vector<std::string> params;
    // Collects the pieces of one parameter. In "a,min(b,c)" the piece "a," closes the first, while
    // "min(", "b," and "c)" join up to the second because "b," ends at depth 1.
    std::string current;
    int depth = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < inner.size(); ++i) {
        const char c = inner[i];
        if (c != ',' && c != '(' && c != ')') continue;
        const std::string_view piece = inner.substr(start, i + 1 - start);
        start = i + 1;
        if (c == '(') {
            ++depth;
            current += piece;
        } else if (c == ')') {
            --depth;
            current += piece;
        } else if (depth == 0) {
            current += piece.substr(0, piece.size() - 1);
            params.push_back(std::move(current));
            current.clear();
        } else {
            current += piece;
        }
    }
    // The last parameter has no comma behind it; when nothing was collected, as for "()", none is
    // added.
    current += inner.substr(start);
    if (!current.empty()) params.push_back(std::move(current));
    return params;
}

Value ExpressFunction::eval(ExpressionEvaluator& evaluator) const {
    std::vector<Value> args;
    // Parameters run from left to right before the function is looked up, so their errors come
    // first.
    for (const std::string& parameter : parameterList(parameterString_))
        args.push_back(evaluator.eval(parameter, evaluator.context));
    return evaluator.callFunction(name_, args);
}

}  // namespace lumi
