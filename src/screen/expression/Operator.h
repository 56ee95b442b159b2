#pragma once

#include <span>
#include <string>
#include <utility>

#include "platform/value/Value.h"
#include "screen/expression/Token.h"

namespace lumi {

// An operator token: its name, how many operands it takes and what it makes of them. The
// kinds of operator (SimpleOperator, Condition, LogicalOperator) say both; this base raises
// an error from each, as an operator of no kind is a mistake of the code that made it.
class Operator : public Token {
public:
    const std::string& name() const override { return name_; }
    virtual int getDimension() const;
    // The operands, the deepest of the value stack first.
    virtual Value eval(std::span<const Value> operands) const;

protected:
    explicit Operator(std::string name) : name_(std::move(name)) {}

private:
    std::string name_;
};

}  // namespace lumi
