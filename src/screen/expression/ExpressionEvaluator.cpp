/*
 * Takes an expression from text to value in three stages and answers the names and calls met on
 * the way. A call's parameters come back into eval on the same evaluator, so the context and the
 * nesting depth are shared by all levels.
 */
#include "screen/expression/ExpressionEvaluator.h"

#include <cmath>
#include <string>

#include "core/record/FunctionValue.h"
#include "platform/error/Error.h"
#include "platform/value/NumberText.h"
#include "screen/expression/EvalValues.h"
#include "screen/expression/IEvalContext.h"
#include "screen/expression/IEvalLookup.h"

namespace lumi {

ExpressionEvaluator::ExpressionEvaluator() : random(MathLibrary::defaultRandom()) {}

ExpressionEvaluator::Nesting::Nesting(ExpressionEvaluator& evaluator) : evaluator_(evaluator) {
    // The check precedes the increment: a constructor that throws gets no destructor call, so a
    // refused level must not be counted.
    if (evaluator.depth_ >= kMaxNesting)
        throw Error("Expressions nest deeper than " + std::to_string(kMaxNesting) + " levels");
    ++evaluator.depth_;
}

Value ExpressionEvaluator::eval(std::string_view expression, IEvalContext* newContext) {
    // Must be set before parsing, as the parser asks it which names are functions. It stays set
    // after the call.
    context = newContext;
    const TokenList tokens = simpleParser.parse(expression, this);
    const TokenList postfix = converter.convert(tokens);
    return calculator.eval(postfix, *this);
}

Value ExpressionEvaluator::valueOf(std::string_view name) {
    if (context) {
        if (IEvalLookup* lookup = context->asLookup()) return lookup->lookup(name);
        if (auto member = context->memberValue(name)) {
            // Going through text lets a member hold a formula: with a = 3, a member "a*2" gives 6.
            const std::string text = EvalValues::toText(*member);
            const double number = NumberText::parse(text);
            if (!std::isnan(number)) return Value(number);
            return eval(text, context);
        }
    }
    if (auto constant = MathLibrary::constant(name)) return Value(*constant);
    // A function named without a call reads as NaN, not as an error.
    if (MathLibrary::isFunction(name)) return Value(std::nan(""));
    throw Error("Error");
}

Value ExpressionEvaluator::callFunction(std::string_view name, std::span<const Value> args) {
    auto asNumber = [](const Value& v) { return Value(EvalValues::toNumber(v)); };
    if (context) {
        // The context comes first, so its callable member "max" hides the library's.
        if (auto result = context->callMember(name, args)) return asNumber(*result);
    }
    if (auto result = MathLibrary::call(name, args, random)) return Value(*result);
    // The parser takes "PI(" for a call too, so PI() arrives here and gives the constant.
    if (auto constant = MathLibrary::constant(name)) return Value(*constant);
    if (context) {
        if (IEvalLookup* lookup = context->asLookup()) {
            const Value found = lookup->lookup(name);
            if (auto callback = found.asHost<FunctionValue>()) return asNumber(callback->call(args));
        }
    }
    throw Error("Function Not Found");
}

}  // namespace lumi
