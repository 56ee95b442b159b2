#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "platform/value/Value.h"
#include "screen/expression/Calculator.h"
#include "screen/expression/Converter.h"
#include "screen/expression/MathLibrary.h"
#include "screen/expression/SimpleParser.h"

namespace lumi {

class IEvalContext;

// Evaluates infix expressions over named values: the text is cut into tokens, converted to
// postfix order and calculated. Names and functions resolve against the context (see
// valueOf and callFunction); without a context only the math library answers. Every error is
// raised to the caller as lumi::Error with the grammar's message.
//
// Calculations nest (a function's parameters are whole expressions, and a context's
// operations may evaluate further expressions); past kMaxNesting levels the evaluator raises
// an error instead of running out of stack, however the nesting came about.
class ExpressionEvaluator {
public:
    static constexpr std::size_t kMaxNesting = 256;

    ExpressionEvaluator();

    // Makes `context` the evaluator's context (none is allowed), tokenizes, converts and
    // calculates.
    Value eval(std::string_view expression, IEvalContext* context);

    // The value of a name: the context's lookup when it has one; else the context's member of
    // that name taken as text (a number text as that number, any other text calculated as an
    // expression); else the math library's member as a number; else "Error".
    Value valueOf(std::string_view name);
    // Calls the function of that name with the calculated arguments: the context's callable
    // member, else the math library's function (a constant is its own result), else a
    // callback that the context's lookup gives for the name, else "Function Not Found". The
    // result is read as a number.
    Value callFunction(std::string_view name, std::span<const Value> args);

    // The object names resolve against; the caller keeps it alive while it is set.
    IEvalContext* context = nullptr;
    SimpleParser simpleParser;
    Converter converter;
    Calculator calculator;
    // Draws the numbers of random(); tests give a known sequence.
    MathLibrary::RandomDraw random;

    // One level of calculation for as long as it lives; raises past kMaxNesting.
    class Nesting {
    public:
        explicit Nesting(ExpressionEvaluator& evaluator);
        ~Nesting() { --evaluator_.depth_; }
        Nesting(const Nesting&) = delete;
        Nesting& operator=(const Nesting&) = delete;

    private:
        ExpressionEvaluator& evaluator_;
    };
    std::size_t depth() const { return depth_; }

private:
    std::size_t depth_ = 0;
};

}  // namespace lumi
