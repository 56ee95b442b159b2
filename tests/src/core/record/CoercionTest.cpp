/*
 * Checks how Coercion turns texts and values into numbers, 32-bit integers, booleans and texts.
 * Most tests walk a table whose rows pair an input with its expected result, so a new case is
 * usually one more row. The tests share no state and can run in any order.
 */
#include "core/record/Coercion.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "platform/value/Array.h"
#include "platform/value/Object.h"

using namespace lumi;

namespace {
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// NaN compares unequal to itself, so EXPECT_EQ would fail on a correct NaN result. The other
// branch takes 0 and -0 as equal, so a row of 0 does not pin the sign.
void expectSameNumber(double expected, double actual, const std::string& what) {
    if (std::isnan(expected)) EXPECT_TRUE(std::isnan(actual)) << what << " gave " << actual;
    else EXPECT_EQ(expected, actual) << what;
}
}  // namespace

TEST(Coercion, text_to_number) {
    struct Row { std::string text; double expected; };
    // Space around the number is dropped, the no-break space C2 A0 included, and blank text gives
    // 0. The last literal is split because \xA0 followed directly by 3 would be read as one longer
    // hex escape.
    const Row rows[] = {
        {" 12 ", 12},       {"", 0},          {"   ", 0},           {"-1.5e3", -1500},   {"+7", 7},
        {".5", 0.5},        {"5.", 5},        {"1E2", 100},         {"Infinity", kInf},  {"+Infinity", kInf},
        {"-Infinity", -kInf}, {"0x1A", 26},   {"0XfF", 255},        {"abc", kNaN},       {"12abc", kNaN},
        {"0x", kNaN},       {"0x1G", kNaN},   {"-0x1A", kNaN},      {"1e", kNaN},        {".", kNaN},
        {"1 2", kNaN},      {"infinity", kNaN}, {"NaN", kNaN},      {"1e400", kInf},     {"-1e400", -kInf},
        {"1e-400", 0},      {"\t\n42\r", 42}, {"\xC2\xA0" "3", 3},
    };
    for (const auto& row : rows) expectSameNumber(row.expected, Coercion::textToNumber(row.text), "\"" + row.text + "\"");
}

TEST(Coercion, values_to_number) {
    expectSameNumber(kNaN, Coercion::toNumber(Value()), "undefined");
    expectSameNumber(0, Coercion::toNumber(Value::null()), "null");
    expectSameNumber(1, Coercion::toNumber(Value(true)), "true");
    expectSameNumber(86400000, Coercion::toNumber(Value(Date{86400000})), "date");
    expectSameNumber(0, Coercion::toNumber(Value(Array::make())), "empty list");
    expectSameNumber(5, Coercion::toNumber(Value(Array::make({"5"}))), "list of one text");
    // A list converts as its joined text would: a lone "5" gives 5, while 1 and 2 join as "1,2",
    // which is no number.
    expectSameNumber(kNaN, Coercion::toNumber(Value(Array::make({1, 2}))), "list of two");
    expectSameNumber(kNaN, Coercion::toNumber(Value(Object::make())), "object");
}

TEST(Coercion, thirty_two_bit_conversions_truncate_and_wrap) {
    struct Row { double in; int32_t asInt; uint32_t asUint; };
    // The fraction is cut toward zero, then the value wraps modulo 2^32: -12.9 becomes -12, and
    // 4294967296 - 12 = 4294967284. From 2^31 up, the signed column reads the same bits as
    // negative.
    const Row rows[] = {
        {12.9, 12, 12},
        {-12.9, -12, 4294967284u},
        {-1, -1, 4294967295u},
        {4294967295.0, -1, 4294967295u},
        {4294967296.0, 0, 0},
        {2147483648.0, -2147483648, 2147483648u},
        {1e20, 1661992960, 1661992960u},
        {-1e20, -1661992960, 2632974336u},
        {kNaN, 0, 0},
        {kInf, 0, 0},
        {-kInf, 0, 0},
        {-0.5, 0, 0},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(Coercion::toInt32(row.in), row.asInt) << row.in;
        EXPECT_EQ(Coercion::toUint32(row.in), row.asUint) << row.in;
    }
    // Whole numbers past 2^53 wrap exactly.
    EXPECT_EQ(Coercion::toUint32(Value(int64_t{9007199254740993})), 1u);
    EXPECT_EQ(Coercion::toInt32(Value::null()), 0);
    EXPECT_EQ(Coercion::toInt32(Value("7")), 7);
}

TEST(Coercion, truth_of_values_reads_false_and_zero_texts_as_false) {
    struct Row { Value v; bool expected; };
    // A single space is true here although it converts to the number 0, so texts are not judged by
    // their numeric value.
    const Row rows[] = {
        {Value(), false},       {Value::null(), false}, {Value(false), false}, {Value(0), false},
        {Value(kNaN), false},   {Value(""), false},     {Value("false"), false}, {Value("0"), false},
        {Value("true"), true},  {Value("no"), true},    {Value(" "), true},      {Value(2), true},
        {Value(Object::make()), true},
    };
    for (const auto& row : rows) EXPECT_EQ(Coercion::toBoolean(row.v), row.expected) << Coercion::toText(row.v);
}

TEST(Coercion, numbers_as_text_read_back_the_same) {
    struct Row { double in; std::string text; };
    // Plain digits are still used at 1e20 and 0.000001, while 1e21 and 1.5e-7 take an exponent.
    // Negative zero loses its sign.
    const Row rows[] = {
        {12, "12"},           {1.5, "1.5"},        {-0.25, "-0.25"},   {0, "0"},           {-0.0, "0"},
        {1e21, "1e+21"},      {1e20, "100000000000000000000"}, {1.5e-7, "1.5e-7"}, {0.000001, "0.000001"},
        {123456789.125, "123456789.125"}, {kNaN, "NaN"}, {kInf, "Infinity"}, {-kInf, "-Infinity"},
        {0.1 + 0.2, "0.30000000000000004"},
    };
    for (const auto& row : rows) EXPECT_EQ(Coercion::numberToText(row.in), row.text);
}

TEST(Coercion, values_as_text) {
    auto list = Array::make({1, Value::null(), "x", Array::make({2, 3})});
    EXPECT_EQ(Coercion::toText(Value(list)), "1,,x,2,3");
    // The list now refers to itself. The back reference prints as an empty item, which leaves just
    // a trailing comma, where following it would never end.
    list->push(Value::backReference(Value(list)));
    EXPECT_EQ(Coercion::toText(Value(list)), "1,,x,2,3,");
    EXPECT_EQ(Coercion::toText(Value(Object::make())), "[object Object]");
    EXPECT_EQ(Coercion::toText(Value::null()), "null");
    // This is 2^53 + 1, which a double cannot hold; a detour through double would print a final 2
    // instead of 3.
    EXPECT_EQ(Coercion::toText(Value(int64_t{9007199254740993})), "9007199254740993");
    EXPECT_EQ(Coercion::toText(Value(Date{0})), "1970-01-01T00:00:00.000Z");
    EXPECT_EQ(Coercion::toText(Value(Date{1500000000123.0})), "2017-07-14T02:40:00.123Z");
}
