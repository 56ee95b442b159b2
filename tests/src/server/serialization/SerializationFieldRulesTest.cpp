/*
 * Pins what a Machine field holds after one loosely typed value has been copied into it by
 * Serialization::copyFields. Table rows pass through check, which makes a new mapper and a new
 * target per row, copies a one-key object and reads the field back through the class's field list.
 * Settings and values from one row therefore don't carry over in the mapper or target, though the
 * rows of a test share one environment. The last test copies several keys at once, including ones
 * that must have no effect.
 */
#include "server/serialization/Serialization.h"

#include <cmath>
#include <functional>
#include <limits>

#include <gtest/gtest.h>

#include "core/record/Coercion.h"
#include "platform/value/Object.h"
#include "src/server/serialization/MapperTestEnvironment.h"

using namespace lumi;
using namespace lumi::fixtures;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Looks only in ownFields(), and an unmatched name gives a default Value rather than an error.
Value readField(const Machine& m, std::string_view name) {
    for (const auto& f : Machine::classInfo().ownFields())
        if (f.name == name) return f.get(m);
    return Value();
}

// NaN is unequal to itself, so two numbers with NaN on the expected side match only if the other
// is NaN too. Everything else is left to sameAs.
bool same(const Value& a, const Value& b) {
    if (a.isNumber() && b.isNumber() && std::isnan(*a.asNumber())) return std::isnan(*b.asNumber());
    return a.sameAs(b);
}

struct Rule {
    const char* what;
    const char* field;
    Value given;
    Value expected;  // the field afterwards (defaults: count 7, flags 7, amount 7, label "seven", active false)
    // Runs on the mapper before the copy; when empty, the mapper keeps its initial settings.
    std::function<void(Serialization&)> setUp = nullptr;
};

class SerializationFieldRulesTest : public ::testing::Test {
protected:
    // A mismatch is a non-fatal EXPECT, so the remaining rows still run and the row's text tells
    // which one failed.
    void check(const Rule& rule) {
        Serialization mapper;
        if (rule.setUp) rule.setUp(mapper);
        auto machine = std::make_shared<Machine>();
        auto data = Object::make();
        data->set(rule.field, rule.given);
        mapper.copyFields(Value(data), Value(machine));
        const Value after = readField(*machine, rule.field);
        EXPECT_TRUE(same(rule.expected, after))
            << rule.what << ": " << rule.field << " is " << Coercion::toText(after) << ", not " << Coercion::toText(rule.expected);
    }
    test::MapperTestEnvironment env;
};

}  // namespace

TEST_F(SerializationFieldRulesTest, numbers_texts_and_booleans) {
    // Rows that say "stays" expect the default 7 or "seven", which tells an untouched field from
    // one converted to 0 or "". The target type matters: null turns an int into 0 but leaves a
    // Number alone, and NaN becomes 0 in an int but survives in a Number. Wrapping is modulo 2^32:
    // 3000000000 - 4294967296 = -1294967296, and -1 read as unsigned is 4294967295.
    const Rule rules[] = {
        {"int from null", "count", Value::null(), Value(0)},
        {"Number from null stays", "amount", Value::null(), Value(7.0)},
        {"Number from the text NaN", "amount", Value("NaN"), Value(kNaN)},
        {"uint from -1", "flags", Value(-1), Value(4294967295u)},
        {"int from 12.9", "count", Value(12.9), Value(12)},
        {"int wraps past 32 bits", "count", Value(3e9), Value(-1294967296)},
        {"int from NaN", "count", Value(kNaN), Value(0)},
        {"Number from NaN", "amount", Value(kNaN), Value(kNaN)},
        {"Number from the empty text", "amount", Value(""), Value(0.0)},
        {"Number from a padded text", "amount", Value(" 12 "), Value(12.0)},
        {"Number from an exponent", "amount", Value("-1.5e3"), Value(-1500.0)},
        {"Number from hexadecimal", "amount", Value("0x1A"), Value(26.0)},
        {"int from hexadecimal", "count", Value("0x10"), Value(16)},
        {"Number from Infinity", "amount", Value("-Infinity"), Value(-std::numeric_limits<double>::infinity())},
        {"Number from true", "amount", Value(true), Value(1.0)},
        {"Number from a text that is no number stays", "amount", Value("abc"), Value(7.0)},
        {"int from a text that is no number stays", "count", Value("abc"), Value(7)},
        {"Number from an object stays", "amount", Value(Object::make()), Value(7.0)},
        {"Boolean from the text false", "active", Value("false"), Value(false)},
        {"Boolean from the text 0", "active", Value("0"), Value(false)},
        {"Boolean from another text", "active", Value("yes"), Value(true)},
        {"Boolean from the empty text", "active", Value(""), Value(false)},
        {"Boolean from 1", "active", Value(1), Value(true)},
        {"String from a list takes the first", "label", Value(Array::make({"a", "b"})), Value("a")},
        {"String from an empty list stays", "label", Value(Array::make()), Value("seven")},
        {"String from a number", "label", Value(12), Value("12")},
        {"String from null", "label", Value::null(), Value("")},
        {"nullable String from null", "note", Value::null(), Value::null()},
    };
    for (const auto& rule : rules) check(rule);
}

TEST_F(SerializationFieldRulesTest, the_number_converter_and_the_filters) {
    // The installed function ignores its text and returns a fixed number, so the field shows
    // whether it was consulted: "5" must give 5, not 99. The result is captured by value because
    // the function runs after this call has returned. An int field still truncates what it gets,
    // 3.7 to 3.
    auto converter = [](double result) {
        return [result](Serialization& m) { m.convertStringToNumber = [result](std::string_view) { return result; }; };
    };
    const Rule rules[] = {
        {"Number from a non-number text through the converter", "amount", Value("two"), Value(42.0), converter(42)},
        {"int from a non-number text through the converter", "count", Value("two"), Value(3), converter(3.7)},
        {"a converter that gives NaN leaves the field", "amount", Value("two"), Value(7.0), converter(kNaN)},
        {"a numeric text needs no converter", "count", Value("5"), Value(5), converter(99)},
        {"String through the text filter", "label", Value("x"), Value("X!"),
         [](Serialization& m) { m.stringFilter = [](std::string_view s) { return std::string(s == "x" ? "X!" : "?"); }; }},
        {"Boolean from a text with a text filter: the converter says 0", "active", Value("yes"), Value(false),
         [](Serialization& m) {
             // This filter changes nothing; its presence is what matters. Without it "yes" gives
             // true, as in the table above, but here the converter's 0 decides and gives false.
             m.stringFilter = [](std::string_view s) { return std::string(s); };
             m.convertStringToNumber = [](std::string_view) { return 0.0; };
         }},
        {"Boolean from a text with a text filter: the converter says 2", "active", Value("no"), Value(true),
         [](Serialization& m) {
             // The opposite case: a nonzero converter result, 2, gives true.
             m.stringFilter = [](std::string_view s) { return std::string(s); };
             m.convertStringToNumber = [](std::string_view) { return 2.0; };
         }},
        {"Boolean through the value filter", "active", Value(1), Value(false),
         [](Serialization& m) { m.filter = [](const Value&) { return Value(false); }; }},
    };
    for (const auto& rule : rules) check(rule);
}

TEST_F(SerializationFieldRulesTest, accessors_and_fields_the_data_cannot_write) {
    Serialization mapper;
    auto machine = std::make_shared<Machine>();
    auto data = Object::make();
    data->set("level", 9);
    data->set("alias", "lucky");
    data->set("doubled", 100);      // read-only accessor
    data->set("instances", 5);      // class-wide field
    // No field matches this key, and the copy has to pass over it without throwing.
    data->set("unknownKey", 1);
    mapper.copyFields(Value(data), Value(machine));
    EXPECT_EQ(machine->level(), 9);
    EXPECT_EQ(machine->alias(), "lucky");
    // Still the computed value, not the 100 from the data.
    EXPECT_EQ(machine->doubled(), 14);
    EXPECT_EQ(Machine::instances, 0);
}
