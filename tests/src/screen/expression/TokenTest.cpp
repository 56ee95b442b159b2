/*
 * Checks the steps between an expression's text and its value: the parser cuts the text into
 * tokens, the converter puts them in postfix order by priority, and the operator classes recognise
 * their own names. Token lists are compared as one joined text. The error cases fix what the later
 * steps rely on.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/error/Error.h"
#include "screen/expression/Bracket.h"
#include "screen/expression/Condition.h"
#include "screen/expression/Converter.h"
#include "screen/expression/ExpressFunction.h"
#include "screen/expression/LogicalOperator.h"
#include "screen/expression/SimpleOperator.h"
#include "screen/expression/SimpleParser.h"

namespace lumi {
namespace {

// The separator depends on the text so far, so no space leads the first token.
std::string joined(const TokenList& tokens) {
    std::string out;
    for (const auto& t : tokens) out += (out.empty() ? "" : " ") + tokenText(t);
    return out;
}

TEST(ExpressionTokenTest, the_tokenizer_marks_prefix_forms_and_calls) {
    SimpleParser parser;
    struct Case {
        const char* expression;
        const char* tokens;
    };
    // A sign after an opening bracket, after an operator or at the start becomes the prefix
    // operator "-1" or "+1"; after ")" it stays binary. A call is a single token, its parameters
    // included, and shows only its name.
    const Case cases[] = {
        {"(-2*3)", "( -1 2 * 3 )"},
        {"(2*-3)", "( 2 * -1 3 )"},
        {"(a)-1", "( a ) - 1"},
        {"!+a", "! +1 a"},
        {"a<=b<>c", "a <= b <> c"},
        {"max(a,min(b,c))+1", "max + 1"},
        {"1e3", "1000"},
        {"NaN", "NaN"},
    };
    for (const Case& c : cases) EXPECT_EQ(joined(parser.parse(c.expression)), c.tokens) << c.expression;
}

TEST(ExpressionTokenTest, function_parameters_are_cut_at_commas_outside_brackets) {
    using V = std::vector<std::string>;
    // The outer brackets belong to the input and are dropped. The comma in min(b,c) lies one
    // bracket deeper and does not cut.
    EXPECT_EQ(ExpressFunction::parameterList("(a,min(b,c))"), (V{"a", "min(b,c)"}));
    EXPECT_EQ(ExpressFunction::parameterList("((a+b),c)"), (V{"(a+b)", "c"}));
    EXPECT_EQ(ExpressFunction::parameterList("()"), V{});
    EXPECT_EQ(ExpressFunction::parameterList("(f(g(1,2),3),4)"), (V{"f(g(1,2),3)", "4"}));
}

TEST(ExpressionTokenTest, postfix_order_follows_the_priorities) {
    SimpleParser parser;
    Converter converter;
    EXPECT_EQ(joined(converter.convert(parser.parse("1+2*3"))), "1 2 3 * +");
    EXPECT_EQ(joined(converter.convert(parser.parse("2^3*2"))), "2 3 2 * ^");
    // An unclosed bracket survives to the end of the postfix list, where evaluation meets it as an
    // unknown element.
    EXPECT_EQ(joined(converter.convert(parser.parse("(1+2"))), "1 2 + (");
    const auto tokens = parser.parse("1+2");
    EXPECT_THROW(converter.convert(tokens, 1, 3), Error);
    // The result is the distance in priority levels: "+" is one below "*", and "*" is five above
    // "||". "^" has no order against "+", hence no value.
    EXPECT_EQ(Converter::precedenceCompare(SimpleOperator("+"), SimpleOperator("*")), -1);
    EXPECT_EQ(Converter::precedenceCompare(SimpleOperator("*"), LogicalOperator("||")), 5);
    EXPECT_FALSE(Converter::precedenceCompare(SimpleOperator("^"), SimpleOperator("+")).has_value());
}

TEST(ExpressionTokenTest, static_tests_know_their_operator_names_only) {
    EXPECT_TRUE(SimpleOperator::isSimpleOperator("^"));
    EXPECT_FALSE(SimpleOperator::isSimpleOperator("-1"));
    EXPECT_TRUE(Condition::isCondition("<>"));
    EXPECT_FALSE(Condition::isCondition("="));
    EXPECT_TRUE(LogicalOperator::isLogicalOperator("!"));
    EXPECT_FALSE(LogicalOperator::isLogicalOperator("&"));
    EXPECT_TRUE(Bracket::isBracket(")"));
    EXPECT_EQ(*Bracket::LEFT_BRACKET(), Bracket("("));
}

TEST(ExpressionTokenTest, an_operator_of_no_kind_raises_from_both_operations) {
    // Overrides neither operation, so both calls reach the base class.
    struct Bare : Operator {
        Bare() : Operator("?") {}
    } bare;
    auto message = [](auto f) {
        try {
            f();
        } catch (const Error& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    EXPECT_EQ(message([&] { bare.getDimension(); }), "this method must implement in child");
    EXPECT_EQ(message([&] { bare.eval({}); }), "this method must implement in child");
}

}  // namespace
}  // namespace lumi
