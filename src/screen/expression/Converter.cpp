/*
 * Reorders an infix token list into postfix for Calculator, using a stack of waiting operators and
 * opening brackets. Operands go straight to the output, and an operator waits until one that binds
 * no tighter, a closing bracket or the end releases it. For example, 2 + 3 * 4 becomes 2 3 4 * +.
 */
#include "screen/expression/Converter.h"

#include <memory>
#include <string_view>
#include <vector>

#include "platform/error/Error.h"
#include "screen/expression/Bracket.h"
#include "screen/expression/Operator.h"

namespace lumi {

// A lower number binds tighter: "*" has 3 and "+" has 4. Lookup is by the token's name, and a name
// outside the table has no rank.
std::optional<int> Converter::priority(const Token& token) {
    static constexpr std::pair<std::string_view, int> kTable[] = {
        {"(", 1},  {")", 1},  {"!", 2},  {"+1", 2}, {"-1", 2}, {"*", 3}, {"/", 3},  {"%", 3},  {"+", 4},
        {"-", 4},  {"<", 5},  {">", 5},  {"<=", 5}, {">=", 5}, {"==", 6}, {"<>", 6}, {"!=", 6}, {"&&", 7},
        {"||", 8},
    };
    for (const auto& [name, p] : kTable)
        if (token.name() == name) return p;
    return std::nullopt;
}

std::optional<int> Converter::precedenceCompare(const Token& first, const Token& second) {
    const auto a = priority(first), b = priority(second);
    if (!a || !b) return std::nullopt;
    // Positive when the first binds tighter, 0 when they are equal: "*" against "+" gives 4 - 3 =
    // 1, and the reverse gives -1.
    return *b - *a;
}

TokenList Converter::convert(const TokenList& tokens, std::size_t offset, std::size_t length) const {
    // The subtraction keeps a large length from overflowing past the end of the list.
    if (offset > tokens.size() || length > tokens.size() - offset) throw Error("Error");
    TokenList out;
    std::vector<std::shared_ptr<const Token>> stack;
    auto isBracket = [](const std::shared_ptr<const Token>& t) { return dynamic_cast<const Bracket*>(t.get()) != nullptr; };

    for (std::size_t i = offset; i < offset + length; ++i) {
        const ExpressionToken& entry = tokens[i];
        const auto* token = std::get_if<std::shared_ptr<const Token>>(&entry);
        if (!token) {
            out.push_back(entry);
            continue;
        }
        if (const auto* bracket = dynamic_cast<const Bracket*>(token->get())) {
            if (bracket->isLeft()) {
                stack.push_back(*token);
                continue;
            }
            // Moves operators out up to the nearest opening bracket, then drops both brackets.
            // Only opening ones are ever pushed, so any bracket found is the partner; an empty
            // stack means there was none.
            while (true) {
                if (stack.empty()) throw Error("bracket(s) mismatch");
                auto top = std::move(stack.back());
                stack.pop_back();
                if (isBracket(top)) break;
                out.emplace_back(std::move(top));
            }
            continue;
        }
        if (dynamic_cast<const Operator*>(token->get())) {
            while (!stack.empty() && !isBracket(stack.back())) {
                const auto difference = precedenceCompare(*stack.back(), **token);
                // Equal rank also releases the waiting operator, which groups from the left: 8 - 3
                // - 2 becomes 8 3 - 2 -, giving 3 and not 7. A token without a rank releases
                // nothing.
                if (!difference || *difference < 0) break;
                out.emplace_back(std::move(stack.back()));
                stack.pop_back();
            }
            stack.push_back(*token);
            continue;
        }
        // Tokens that are neither brackets nor operators stand for values and keep their order.
        out.push_back(entry);
    }
    // An opening bracket that was never closed is moved out too and raises no error here;
    // Calculator rejects it.
    while (!stack.empty()) {
        out.emplace_back(std::move(stack.back()));
        stack.pop_back();
    }
    return out;
}

}  // namespace lumi
