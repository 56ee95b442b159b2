#pragma once

#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace lumi {

// A token of an expression that is not a number: a name, a function call, a bracket or an
// operator. Its text form is its name.
class Token {
public:
    virtual ~Token() = default;
    virtual const std::string& name() const = 0;
};

// One element of a token list: a number (a 64-bit real) or any other token. Token lists are
// immutable once made, so a parsed expression may be kept and calculated again and again.
using ExpressionToken = std::variant<double, std::shared_ptr<const Token>>;
using TokenList = std::vector<ExpressionToken>;

// The text of a token as error messages give it.
std::string tokenText(const ExpressionToken& token);

}  // namespace lumi
