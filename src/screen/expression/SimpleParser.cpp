/*
 * Cuts the text in one pass, with operators and brackets as the only separators; what lies between
 * them is a number or a variable. A known function name before "(" takes everything up to its
 * closing bracket into a single token, whose parameters are parsed only when the call is
 * calculated. Tokens must be added in text order, because the ones already there decide whether an
 * arithmetic operator is a prefix.
 */
#include "screen/expression/SimpleParser.h"

#include <cmath>
#include <memory>
#include <string>

#include "platform/error/Error.h"
#include "platform/value/NumberText.h"
#include "screen/expression/Bracket.h"
#include "screen/expression/Condition.h"
#include "screen/expression/ExpressFunction.h"
#include "screen/expression/ExpressionEvaluator.h"
#include "screen/expression/IEvalContext.h"
#include "screen/expression/LogicalOperator.h"
#include "screen/expression/MathLibrary.h"
#include "screen/expression/SimpleOperator.h"
#include "screen/expression/Variable.h"

namespace lumi {
namespace {

// The operator that starts at i, or the empty view.
std::string_view operatorAt(std::string_view text, std::size_t i) {
    // Pairs are tried before single characters, or "<=" would be cut as "<" with the "=" left in
    // the operand. A lone "=", "&" or "|" is no operator and stays in its operand.
    static constexpr std::string_view kPairs[] = {"<=", ">=", "==", "!=", "<>", "&&", "||"};
    if (i + 1 < text.size()) {
        const std::string_view two = text.substr(i, 2);
        for (auto pair : kPairs)
            if (two == pair) return two;
    }
    switch (text[i]) {
        case '+': case '-': case '*': case '/': case '%': case '^':
        case '<': case '>': case '!': case '(': case ')': return text.substr(i, 1);
        default: return {};
    }
}

// The position of the ")" that closes the "(" at open, or npos when the text ends first.
std::size_t matchingBracket(std::string_view text, std::size_t open) {
    // The bracket at open raises this to 1 first, so 0 is reached only at its partner: in
    // "(a,min(b,c))" the depth runs 1, 2, 1, 0.
    int depth = 0;
    for (std::size_t i = open; i < text.size(); ++i) {
        if (text[i] == '(') ++depth;
        else if (text[i] == ')' && --depth == 0) return i;
    }
    return std::string_view::npos;
}

// Whether an arithmetic operator here is a prefix: nothing but brackets before it, or an
// operator as the nearest token that is not a bracket.
bool prefixPosition(const TokenList& tokens) {
    // Walks back from the newest token. In "2*(-3)" it skips "(" and meets "*", so "-" is a
    // prefix; in "(2)-3" it skips ")" and meets the number 2, so "-" subtracts.
    for (auto it = tokens.rbegin(); it != tokens.rend(); ++it) {
        const auto* token = std::get_if<std::shared_ptr<const Token>>(&*it);
        if (!token) return false;
        if (dynamic_cast<const Bracket*>(token->get())) continue;
        // A call is a token but no operator, so "min(a,b)-1" subtracts.
        return dynamic_cast<const Operator*>(token->get()) != nullptr;
    }
    return true;
}

void addOperand(TokenList& tokens, std::string_view operand) {
    const double number = NumberText::parse(operand);
    if (!std::isnan(number)) tokens.emplace_back(number);
    else tokens.emplace_back(std::make_shared<const Variable>(std::string(operand)));
}

void addArithmetic(TokenList& tokens, std::string_view op);

void addOperator(TokenList& tokens, std::string_view op) {
    if (op == Bracket::LEFT) {
        tokens.emplace_back(Bracket::LEFT_BRACKET());
    } else if (op == Bracket::RIGHT) {
        tokens.emplace_back(Bracket::RIGHT_BRACKET());
    } else if (Condition::isCondition(op)) {
        tokens.emplace_back(std::make_shared<const Condition>(std::string(op)));
    } else if (LogicalOperator::isLogicalOperator(op)) {
        tokens.emplace_back(std::make_shared<const LogicalOperator>(std::string(op)));
    } else {
        addArithmetic(tokens, op);
    }
}

void addArithmetic(TokenList& tokens, std::string_view op) {
    std::string name(op);
    // The added "1" marks the prefix form: "2*-3" becomes 2, "*", "-1", 3.
    if (prefixPosition(tokens)) name += '1';
    tokens.emplace_back(std::make_shared<const SimpleOperator>(std::move(name)));
}

}  // namespace

TokenList SimpleParser::parse(std::string_view expression, const ExpressionEvaluator* evaluator) const {
    std::string text;
    text.reserve(expression.size());
    // With the spaces gone, "< =" reads as "<=".
    for (char c : expression)
        if (c != ' ') text += c;

    auto isFunctionName = [&](std::string_view name) {
        if (evaluator && evaluator->context && evaluator->context->hasMember(name)) return true;
        return MathLibrary::has(name);
    };

    TokenList tokens;
    // text[start, i) is the operand read so far and not yet added; both meet again after each
    // operator or call.
    std::size_t start = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const std::string_view op = operatorAt(text, i);
        if (op.empty()) {
            ++i;
            continue;
        }
        const std::string_view operand = std::string_view(text).substr(start, i - start);
        if (!operand.empty()) {
            // The number test keeps "2(" from becoming a call, even if the context has a member
            // named "2".
            if (op == Bracket::LEFT && std::isnan(NumberText::parse(operand)) && isFunctionName(operand)) {
                const std::size_t close = matchingBracket(text, i);
                // Only a call's bracket is checked here; an unclosed plain "(" goes on as a token.
                if (close == std::string_view::npos) throw Error("bracket(s) mismatch");
                tokens.emplace_back(
                    std::make_shared<const ExpressFunction>(std::string(operand), text.substr(i, close + 1 - i)));
                // Scanning resumes behind the call: in "max(1,2)+3" the bracket at 3 closes at 7,
                // the token keeps "(1,2)" and the next character read is "+".
                i = close + 1;
                start = i;
                continue;
            }
            // The operand goes in before its operator, or the "-" in "5-3" would find no token and
            // count as a prefix.
            addOperand(tokens, operand);
        }
        addOperator(tokens, op);
        i += op.size();
        start = i;
    }
    // The last operand has no operator behind it to trigger its adding; after a final ")" nothing
    // is left.
    if (start < text.size()) addOperand(tokens, std::string_view(text).substr(start));
    return tokens;
}

}  // namespace lumi
