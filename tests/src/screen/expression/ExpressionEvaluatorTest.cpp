/*
 * Feeds short expression texts to the evaluator and compares the result, or the message of the
 * thrown error, with the expected one. The fixture pairs one evaluator with one table of names: a
 * test fills the table, eval() passes it as the context, and names and calls are answered from it.
 * Values stay in the table between the eval() calls of one test, while GoogleTest makes a new
 * fixture for the next. Two tests stand outside the fixture, because they need the program's
 * random source or an object as context.
 */
#include "screen/expression/ExpressionEvaluator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <numbers>
#include <string>
#include <vector>

#include "core/record/FunctionValue.h"
#include "platform/error/Error.h"
#include "platform/random/Random.h"
#include "platform/random/SequenceRandomSource.h"
#include "platform/value/Object.h"
#include "screen/expression/IEvalContext.h"
#include "screen/expression/IEvalLookup.h"
#include "screen/expression/ObjectContext.h"

namespace lumi {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Names read their values from a table and 0 when nobody set them; quoted names are texts;
// the table may hold callbacks, and one member "setContextValue" is callable.
class TableLookup : public IEvalContext, public IEvalLookup {
public:
    // The transparent comparator lets lookup() search with a string_view, without building a
    // std::string first.
    std::map<std::string, Value, std::less<>> values;
    std::vector<std::string> calls;

    // "context" counts as a member although callMember() declines it, which forces the evaluator
    // to look for a callback under that name.
    bool hasMember(std::string_view name) const override { return name == "setContextValue" || name == "context"; }
    // Stores the second argument under the name in the first and returns it unconverted, so any
    // change to a number that a test sees is the evaluator's work. The first argument must be a
    // text.
    std::optional<Value> callMember(std::string_view name, std::span<const Value> args) override {
        if (name != "setContextValue") return std::nullopt;
        calls.emplace_back(name);
        values[std::string(*args[0].asString())] = args[1];
        return args[1];
    }
    std::optional<Value> memberValue(std::string_view) override { return std::nullopt; }
    IEvalLookup* asLookup() override { return this; }

    // Cuts off the first and last character of a quoted name without checking the closing quote:
    // 'abc' has 5 characters, so 3 are kept from position 1.
    Value lookup(std::string_view name) override {
        if (!name.empty() && (name[0] == '\'' || name[0] == '"')) return Value(name.substr(1, name.size() - 2));
        // Searching with find() keeps a read from adding the name to the table, as operator[]
        // would.
        auto it = values.find(name);
        return it == values.end() ? Value(0) : it->second;
    }
};

class ExpressionEvaluatorTest : public ::testing::Test {
protected:
    Value eval(std::string_view text) { return evaluator.eval(text, &names); }
    // A text that raises nothing gives "no error", so the comparison fails with a readable value.
    // Exceptions of other types pass through to GoogleTest.
    std::string errorOf(std::string_view text) {
        try {
            eval(text);
        } catch (const Error& e) {
            return e.what();
        }
        return "no error";
    }

    TableLookup names;
    ExpressionEvaluator evaluator;
};

// The expected value's kind picks the branch, so true does not pass for 1. The ASSERT lines guard
// the dereferences below them, and they leave only this helper, so a loop over cases goes on after
// a failure.
void expectSame(const Value& actual, const Value& expected, const std::string& where) {
    if (expected.isNumber()) {
        ASSERT_TRUE(actual.isNumber()) << where << " gave " << actual.kindName();
        const double a = *actual.asNumber(), e = *expected.asNumber();
        // NaN is unequal to itself and needs its own test. The tolerance of EXPECT_DOUBLE_EQ
        // matters for results such as SQRT2()*SQRT2(), which is not exactly 2 in binary.
        if (std::isnan(e)) EXPECT_TRUE(std::isnan(a)) << where;
        else EXPECT_DOUBLE_EQ(a, e) << where;
    } else if (expected.isBoolean()) {
        ASSERT_TRUE(actual.isBoolean()) << where << " gave " << actual.kindName();
        EXPECT_EQ(*actual.asBool(), *expected.asBool()) << where;
    } else {
        ASSERT_TRUE(actual.isString()) << where << " gave " << actual.kindName();
        EXPECT_EQ(*actual.asString(), *expected.asString()) << where;
    }
}

TEST_F(ExpressionEvaluatorTest, operators_priorities_and_values_give_the_grammars_results) {
    // Both are texts on purpose: "(x>y)" compares "10" with "9" as texts and is false, while
    // "(x>5)" compares with a number and is true.
    names.values["x"] = Value("10");
    names.values["y"] = Value("9");
    names.values["t"] = Value(true);
    struct Case {
        const char* expression;
        Value expected;
    };
    // What stands right of "^" is calculated first: 2^3*2 is 2^6 = 64 and 2^3+1 is 2^4 = 16.
    // Comparisons chain through their Boolean result: 3>2>1 becomes true>1, that is 1>1, which is
    // false. "true", "PI" without brackets and "NaN" are plain names here, unset and therefore 0.
    // Spaces vanish even inside quotes.
    const Case cases[] = {
        {"(1+2*3)", 7},
        {"(-2*3)", -6},
        {"(2*-3)", -6},
        {"(3--5)", 8},
        {"(1-2-3)", -4},
        {"(2*3%4)", 2},
        {"(2^3*2)", 64},
        {"(1+2^3)", 9},
        {"2*3^2", 18},
        {"2^3+1", 16},
        {"(2^3^2)", 512},
        {"(1<2<3)", true},
        {"(3>2>1)", false},
        {"(x>5)", true},
        {"(x>y)", false},
        {"('abc'=='abc')", true},
        {"('a b')", "ab"},
        {"('a'+1)", "a1"},
        {"(1+'a')", "1a"},
        {"(t+1)", 2},
        {"(true)", 0},
        {"(max(1,min(5,3)))", 3},
        {"(max((1+2),2))", 3},
        {"(round(2.5))", 3},
        {"(round(-2.5))", -2},
        {"(PI())", std::numbers::pi},
        {"(PI)", 0},
        {"(5%-3)", 2},
        {"(-5%3)", -2},
        {"(max())", -kInf},
        {"(min())", kInf},
        {"(max(1,'a'))", kNaN},
        {"(1/0)", kInf},
        {"(-1/0)", -kInf},
        {"(0/0)", kNaN},
        {"(1e3+0x1F+.5)", 1031.5},
        {"(Infinity>1)", true},
        {"(NaN)", 0},
        {"(5=='5')", true},
        {"(0==t)", false},
        {"(1==t)", true},
        {"(missing<>0)", false},
        {"(+x)", "10"},
        {"(-x)", -10},
        {"(!0)", true},
        {"(!'0')", false},
        {"(0&&1)", 0},
        {"(2&&3)", 3},
        {"(0||'b')", "b"},
        {"(2||3)", 2},
        {"(1>=1)", true},
        {"(1<=0)", false},
        {"(1!=2)", true},
        {"(pow(2,10)+abs(-1)+floor(1.5)+ceil(1.5))", 1028},
        {"(atan2(1,1)*4)", std::numbers::pi},
        {"(sqrt(16)+exp(0)+log(1))", 5},
        {"(SQRT2()*SQRT2())", 2},
    };
    for (const Case& c : cases) expectSame(eval(c.expression), c.expected, c.expression);
}

TEST_F(ExpressionEvaluatorTest, each_priority_binds_tighter_than_the_next) {
    // The looser operator stands first: were the two priorities equal or swapped, the pair
    // would group from the left and give another value (or leave an operator without operands).
    struct Case {
        const char* expression;
        Value expected;
    };
    // Worked example: 3<2+2 must be 3<4, true; grouped from the left it would be (3<2)+2, the
    // number 2. Likewise 1||0&&0 would give 0 instead of 1.
    const Case cases[] = {
        // prefix forms before "*", "/", "%"
        {"(2*!0)", 2},
        {"(6/-3)", -2},
        {"(5%+3)", 2},
        // "*", "/", "%" before "+", "-"
        {"(1+2*3)", 7},
        {"(1-6/2)", -2},
        {"(1+5%3)", 3},
        // "+", "-" before "<", ">"
        {"(3<2+2)", true},
        {"(4>5-3)", true},
        // "<", ">", "<=", ">=" before "==", "<>", "!="
        {"(0==1<2)", false},
        {"(0<>2>1)", true},
        {"(1!=0<=1)", false},
        {"(1==2>=1)", true},
        // "==", "<>", "!=" before "&&"
        {"(0&&0==0)", 0},
        {"(0&&0<>1)", 0},
        {"(0&&0!=1)", 0},
        // "&&" before "||"
        {"(1||0&&0)", 1},
    };
    for (const Case& c : cases) expectSame(eval(c.expression), c.expected, c.expression);
}

TEST_F(ExpressionEvaluatorTest, logical_operators_and_power_group_as_the_priorities_say) {
    struct Case {
        const char* expression;
        double a, b, c;
        Value expected;
    };
    // The kind of the result tells the groupings apart: with a=0 and b=1, (!a)&&b hands back b,
    // the number 1, while !(a&&b) would be the Boolean true. For the power, 2^(3^2) is 512 and
    // (2^3)^2 would be 64.
    const Case cases[] = {
        // (not a) and b
        {"(!a&&b)", 0, 1, 0, 1},
        {"(!a&&b)", 1, 1, 0, false},
        // a or (b and c)
        {"(a||b&&c)", 0, 1, 0, 0},
        {"(a||b&&c)", 0, 1, 5, 5},
        {"(a||b&&c)", 7, 0, 0, 7},
        // a to the power (b to the power c)
        {"a^b^c", 2, 3, 2, 512},
    };
    for (const Case& c : cases) {
        // The three names are set anew for each case, so no value of the case before remains.
        names.values["a"] = c.a;
        names.values["b"] = c.b;
        names.values["c"] = c.c;
        expectSame(eval(c.expression), c.expected, c.expression);
    }
}

TEST_F(ExpressionEvaluatorTest, names_keep_every_character_but_operators_and_spaces) {
    // Characters such as "?", ":", "{", "." and a single "=" are no operators, so each of these
    // keys is one operand.
    names.values["a?1:2"] = Value("whole");
    names.values["{a.b}"] = Value(4);
    names.values["a=b"] = Value(5);
    names.values["tab\tname"] = Value(6);
    EXPECT_EQ(*eval("(a?1:2)").asString(), "whole");
    EXPECT_EQ(*eval("({a.b}+1)").asNumber(), 5);
    EXPECT_EQ(*eval("(a = b)").asNumber(), 5);
    // Only the space character goes; a tab stays inside the operand.
    EXPECT_EQ(*eval("(tab\tname)").asNumber(), 6);
    // With the space removed the operand is "tabname", which nobody set, hence 0.
    EXPECT_EQ(*eval("(tab name)").asNumber(), 0);
}

TEST_F(ExpressionEvaluatorTest, both_operands_are_calculated_before_a_logical_operator) {
    // "a" is unset and reads as 0, which already decides the "&&". The value found in the table
    // afterwards proves that the call on the right ran all the same.
    EXPECT_EQ(*eval("(a&&setContextValue('x',1))").asNumber(), 0);
    EXPECT_EQ(*names.values["x"].asNumber(), 1);
    // A call's result is read as a number.
    EXPECT_EQ(eval("(setContextValue('y','12'))").kind(), ValueKind::Double);
    // Had the result stayed a text, "+" would have joined it to "121".
    EXPECT_EQ(*eval("(setContextValue('y','12')+1)").asNumber(), 13);
}

TEST_F(ExpressionEvaluatorTest, errors_carry_the_grammars_messages) {
    struct Case {
        const char* expression;
        const char* message;
    };
    // A prefix operator is named with a trailing 1, as in '-1'. "redundant operand(s)" stands for
    // any count of results other than one: "()" leaves none, and "foo(1)" leaves two, because foo
    // is no member and so no call. In "(max(1,2)" the only closing bracket ends the call, and the
    // outer one stays open.
    const Case cases[] = {
        {"(1+)", "lack operand(s) for operator '+'"},
        {"(!)", "lack operand(s) for operator '!'"},
        {"(!!a)", "lack operand(s) for operator '!'"},
        {"--a", "lack operand(s) for operator '-1'"},
        {"(1+2", "Unknown element: ("},
        {"1+2)", "bracket(s) mismatch"},
        {"max(1,2", "bracket(s) mismatch"},
        {"(max(1,2)", "Unknown element: ("},
        {"()", "redundant operand(s)"},
        {"", "redundant operand(s)"},
        {"(a)(b)", "redundant operand(s)"},
        {"foo(1)", "redundant operand(s)"},
        {"max(1)2", "redundant operand(s)"},
        {"context(1)", "Function Not Found"},
        {"(2*(*3))", "Illegal Operator"},
        {"(2*(^3))", "Illegal Operator"},
        {"(*3)", "lack operand(s) for operator '*1'"},
    };
    for (const Case& c : cases) EXPECT_EQ(errorOf(c.expression), c.message) << c.expression;
}

TEST_F(ExpressionEvaluatorTest, a_member_that_is_no_operation_is_called_through_a_callback_that_the_lookup_gives) {
    // The table has no "context" yet, so the lookup answers 0, which cannot be called.
    EXPECT_EQ(errorOf("(context(4))"), "Function Not Found");
    names.values["context"] = Value(std::make_shared<FunctionValue>(
        [](std::span<const Value> args) { return Value(2 * *args[0].asNumber()); }));
    EXPECT_EQ(*eval("(context(4)+1)").asNumber(), 9);
    // A name that is no member is never a call, whatever its value.
    names.values["twice"] = names.values["context"];
    EXPECT_EQ(errorOf("(twice(4))"), "redundant operand(s)");
}

TEST_F(ExpressionEvaluatorTest, random_draws_from_the_given_source) {
    // The source hands out the draws from the front and must not be asked a third time, when the
    // vector is empty. Both values are exact in binary, so the sum can be compared with 1.0
    // directly.
    std::vector<double> draws{0.25, 0.75};
    evaluator.random = [&] {
        const double d = draws.front();
        draws.erase(draws.begin());
        return d;
    };
    EXPECT_EQ(*eval("(random()+random())").asNumber(), 1.0);
}

TEST(ExpressionRandomTest, random_draws_from_the_programs_source_unless_given_one) {
    // The source is shared by the whole program; the previous one is kept and put back at the end
    // for the tests that follow.
    auto previous = Random::setSource(std::make_shared<SequenceRandomSource>(std::vector<double>{0.125}));
    ExpressionEvaluator evaluator;
    EXPECT_EQ(*evaluator.eval("(random()*8)", nullptr).asNumber(), 1.0);
    Random::setSource(previous);
}

TEST_F(ExpressionEvaluatorTest, nesting_past_the_bound_is_an_error_and_within_it_is_calculated) {
    // Builds calls inside calls: two levels give "abs(abs(-1))". Any number of levels from one up
    // has the value 1.
    auto nested = [](int levels) {
        std::string text;
        for (int i = 0; i < levels; ++i) text += "abs(";
        text += "-1";
        for (int i = 0; i < levels; ++i) text += ")";
        return text;
    };
    EXPECT_EQ(*eval(nested(200)).asNumber(), 1);
    EXPECT_EQ(errorOf(nested(300)), "Expressions nest deeper than 256 levels");
    // The evaluator is usable afterwards.
    EXPECT_EQ(*eval("(1+1)").asNumber(), 2);
    // Deep brackets alone need no nesting.
    EXPECT_EQ(*eval(std::string(5000, '(') + "1" + std::string(5000, ')')).asNumber(), 1);
}

TEST(ExpressionEvaluatorContextTest, a_plain_object_context_reads_members_as_numbers_or_expressions) {
    auto object = Object::make();
    object->set("n", Value("4"));
    // A member's text is evaluated as an expression in its turn: "(n*2)" reads n as 4 and gives 8,
    // so "(twice_n+1)" is 9.
    object->set("twice_n", Value("(n*2)"));
    object->set("self", Value("self"));
    object->set("add", Value(std::make_shared<FunctionValue>(
                           [](std::span<const Value> a) { return Value(*a[0].asNumber() + *a[1].asNumber()); })));
    ObjectContext context(object);
    ExpressionEvaluator evaluator;
    EXPECT_EQ(*evaluator.eval("(twice_n+1)", &context).asNumber(), 9);
    EXPECT_EQ(*evaluator.eval("(add(1,2))", &context).asNumber(), 3);
    // Outside a lookup the math library's constants are names too.
    EXPECT_DOUBLE_EQ(*evaluator.eval("(PI)", &context).asNumber(), std::numbers::pi);
    auto message = [&](std::string_view text) {
        try {
            evaluator.eval(text, &context);
        } catch (const Error& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    // Unlike the table of the fixture, which answers 0, an object without the member makes the
    // name an error.
    EXPECT_EQ(message("(missing)"), "Error");
    // A member that names itself nests until the bound stops it.
    EXPECT_EQ(message("(self)"), "Expressions nest deeper than 256 levels");
    EXPECT_EQ(*ExpressionEvaluator().eval("(1+2)", nullptr).asNumber(), 3);
}

}  // namespace
}  // namespace lumi
