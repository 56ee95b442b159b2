#pragma once

#include <string>
#include <utility>

#include "screen/expression/Token.h"

namespace lumi {

// A name inside an expression: everything between two operators that is no number and no
// function call, quotes, braces and dots included ('abc', {a.b}, c?d:e).
class Variable : public Token {
public:
    explicit Variable(std::string name) : name_(std::move(name)) {}
    const std::string& name() const override { return name_; }

private:
    std::string name_;
};

}  // namespace lumi
