/*
 * Pins how EvalValues turns dynamic values into text, numbers and truth, and how it compares them.
 * The tests share no state and run in any order; most walk a table of inputs with expected
 * results. Failure messages print the operands through toText, so the text forms checked first are
 * also what makes the later tests readable.
 */
#include "screen/expression/EvalValues.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/record/FunctionValue.h"
#include "platform/value/Array.h"
#include "platform/value/Object.h"

namespace lumi {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(EvalValuesTest, text_forms_of_every_kind) {
    struct Case {
        Value value;
        const char* text;
    };
    // Exponents carry a sign but no padding zero: 1e-7, where printf would give 1e-07.
    const Case cases[] = {
        {5, "5"}, {0.5, "0.5"}, {1e21, "1e+21"}, {1e-7, "1e-7"}, {kNaN, "NaN"},
        {std::numeric_limits<double>::infinity(), "Infinity"}, {-std::numeric_limits<double>::infinity(), "-Infinity"},
        {true, "true"}, {false, "false"}, {Value::null(), "null"}, {Value(), "undefined"},
    };
    for (const Case& c : cases) EXPECT_EQ(EvalValues::toText(c.value), c.text);
}

TEST(EvalValuesTest, reading_as_a_number) {
    struct Case {
        Value value;
        double number;
    };
    // Null and the empty string read as 0, while undefined and unparsable text read as NaN.
    const Case cases[] = {
        {" 12 ", 12}, {"", 0}, {"0x1F", 31}, {".5", 0.5}, {"1e3", 1000}, {"-Infinity", -std::numeric_limits<double>::infinity()},
        {"NaN", kNaN}, {"abc", kNaN}, {true, 1}, {false, 0}, {Value::null(), 0}, {Value(), kNaN},
    };
    for (const Case& c : cases) {
        const double n = EvalValues::toNumber(c.value);
        // NaN is unequal even to itself, so EXPECT_EQ would fail on a correct NaN result.
        if (std::isnan(c.number)) EXPECT_TRUE(std::isnan(n)) << EvalValues::toText(c.value);
        else EXPECT_EQ(n, c.number) << EvalValues::toText(c.value);
    }
}

TEST(EvalValuesTest, truth_and_loose_equality) {
    for (const Value& v : {Value(false), Value(0), Value(kNaN), Value(""), Value::null(), Value()})
        EXPECT_FALSE(EvalValues::truthy(v)) << EvalValues::toText(v);
    // Text is judged by being empty or not, never by its content: "0" is true although it reads as
    // the number 0.
    for (const Value& v : {Value("0"), Value("false"), Value(-1), Value(Object::make())})
        EXPECT_TRUE(EvalValues::truthy(v)) << EvalValues::toText(v);

    auto list = Array::make();
    auto fn = std::make_shared<FunctionValue>([](std::span<const Value>) { return Value(); });
    struct Case {
        Value a, b;
        bool equal;
    };
    // Null equals undefined but not 0, even though toNumber gives 0 for it. Two separate empty
    // arrays differ by identity, yet an empty array equals "".
    const Case cases[] = {
        {5, "5", true},         {0, false, true},        {Value::null(), Value(), true}, {kNaN, kNaN, false},
        {Value::null(), 0, false}, {"1", true, true},   {"a", "a", true},               {"a", "b", false},
        {Value(list), Value(list), true}, {Value(list), Value(Array::make()), false},
        {Value(fn), Value(fn), true},     {Value(Array::make()), "", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EvalValues::looseEquals(c.a, c.b), c.equal) << EvalValues::toText(c.a) << " == " << EvalValues::toText(c.b);
}

TEST(EvalValuesTest, texts_order_by_utf16_code_units) {
    using O = EvalValues::Order;
    // Two texts compare by character, and '1' sorts before '9'; with one number present, both
    // sides compare as numbers, and 10 < 9 is false.
    EXPECT_TRUE(EvalValues::compare("10", "9", O::Less));
    EXPECT_FALSE(EvalValues::compare(10, "9", O::Less));
    // U+FF5E is one unit, U+1F600 two surrogates starting 0xD83D: below it in UTF-16, above in UTF-8.
    EXPECT_TRUE(EvalValues::compare("\xF0\x9F\x98\x80", "\xEF\xBD\x9E", O::Less));
    // LessOrEqual can't be computed as "not greater": 1 < NaN is false, and negating that would
    // give true here.
    EXPECT_FALSE(EvalValues::compare(kNaN, 1, O::LessOrEqual));
}

}  // namespace
}  // namespace lumi
