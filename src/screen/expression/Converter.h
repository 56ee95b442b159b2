#pragma once

#include <cstddef>
#include <optional>

#include "screen/expression/Token.h"

namespace lumi {

// Infix to postfix by operator priority (a smaller number binds more tightly): 1 brackets;
// 2 "!", "+1", "-1"; 3 "*", "/", "%"; 4 "+", "-"; 5 "<", ">", "<=", ">="; 6 "==", "<>",
// "!="; 7 "&&"; 8 "||". Equal priorities associate to the left, prefix forms included.
//
// "^" has no priority: it never moves an earlier operator to the output and is never moved
// by a later one, so its right operand is everything after it up to the end of its bracket
// group (2^3*2 is 2 to the power 6) and its left operand the single operand, group or call
// before it. Layouts and data rely on this reading, so it stays.
class Converter {
public:
    // The postfix list of `length` tokens from `offset`; "Error" when they reach past the end,
    // "bracket(s) mismatch" for a ")" without its "(". An unclosed "(" reaches the output.
    TokenList convert(const TokenList& tokens, std::size_t offset, std::size_t length) const;
    TokenList convert(const TokenList& tokens) const { return convert(tokens, 0, tokens.size()); }

    // The priority of `second` minus that of `first`; nothing when either has none.
    static std::optional<int> precedenceCompare(const Token& first, const Token& second);
    static std::optional<int> priority(const Token& token);
};

}  // namespace lumi
