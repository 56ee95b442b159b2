/*
 * Represents a parenthesis as a token, so that the converter can tell it from operators by type
 * and an opening one from a closing one by text.
 */
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "screen/expression/Token.h"

namespace lumi {

// "(" or ")". Two brackets are equal when their names are.
class Bracket : public Token {
public:
    static constexpr std::string_view LEFT = "(";
    static constexpr std::string_view RIGHT = ")";
    static const std::shared_ptr<const Bracket>& LEFT_BRACKET();
    static const std::shared_ptr<const Bracket>& RIGHT_BRACKET();

    static bool isBracket(std::string_view text) { return text == LEFT || text == RIGHT; }

    // The text is copied, so the view need not outlive the call. It is not checked; isBracket is
    // the test for that.
    explicit Bracket(std::string_view name) : name_(name) {}
    const std::string& name() const override { return name_; }
    // Anything but "(" counts as closing, which makes Converter::convert unwind its stack.
    bool isLeft() const { return name_ == LEFT; }
    bool operator==(const Bracket& other) const { return name_ == other.name_; }

private:
    std::string name_;
};

}  // namespace lumi
