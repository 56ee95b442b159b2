/*
 * Gives a token its text: numbers go through NumberText, other tokens give their name, null
 * pointers an empty string.
 */
#include "screen/expression/Token.h"

#include "platform/value/NumberText.h"

namespace lumi {

std::string tokenText(const ExpressionToken& token) {
    if (const double* number = std::get_if<double>(&token)) return NumberText::format(*number);
    const auto& t = std::get<std::shared_ptr<const Token>>(token);
    return t ? t->name() : std::string();
}

}  // namespace lumi
