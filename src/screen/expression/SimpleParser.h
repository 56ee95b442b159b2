#pragma once

#include "screen/expression/Parser.h"

namespace lumi {

// The tokenizer of the expression grammar. Every space character is removed first (tabs and
// line breaks stay and belong to operands). Operators are "<=", ">=", "==", "!=", "<>",
// "&&", "||" and the single characters + - * / % ^ < > ! ( ); everything else, quotes,
// braces, dots, "?", ":", "=" included, belongs to the operand between two operators. An
// operand that reads as a number is a number ("1e3", "0x1F", ".5", "Infinity"; "NaN" is a
// name); a function name followed by "(" is a call that takes everything to the matching ")"
// as its parameter text; any other operand is a name. An arithmetic operator after an
// opening bracket, at the start or after another operator is a prefix form: its name gets a
// "1" ("-1", "+1").
//
// A call whose "(" is never closed raises "bracket(s) mismatch", the search ending at the end
// of the text.
class SimpleParser : public Parser {
public:
    TokenList parse(std::string_view expression, const ExpressionEvaluator* evaluator = nullptr) const override;
};

}  // namespace lumi
