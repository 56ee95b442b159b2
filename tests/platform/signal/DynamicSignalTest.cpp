/*
 * Checks a signal whose value types are given at run time as a list of ValueType. Each dispatch
 * compares its values with that list before calling a listener, and throws Error when they do not
 * fit, so listeners see either a checked list or nothing. A table covers counts and plain types;
 * separate tests cover object class names, the mismatch text and a dispatch that can stop early.
 */
#include "platform/signal/DynamicSignal.h"

#include <gtest/gtest.h>

#include "platform/error/Error.h"
#include "platform/value/Object.h"

using namespace lumi;

namespace {

// The name becomes part of the test's name, so it must be unique and hold only letters, digits and
// underscores.
struct TypeCase {
    const char* name;
    ValueList values;
    bool ok;
};

class DynamicSignalCheck : public ::testing::TestWithParam<TypeCase> {};

// The signal of a game-list switch: (text section, 32-bit item id).
TEST_P(DynamicSignalCheck, checks_count_and_types) {
    DynamicSignal s({ValueType::string(), ValueType::int32()});
    int calls = 0;
    ValueList seen;
    s.add([&](const ValueList& v) {
        ++calls;
        seen = v;
    });
    const TypeCase& c = GetParam();
    if (c.ok) {
        EXPECT_NO_THROW(s.dispatch(c.values));
        EXPECT_EQ(calls, 1);
        // Values beyond the declared types are handed on, not cut off: the row with three values
        // must deliver three.
        EXPECT_EQ(seen.size(), c.values.size());
    } else {
        EXPECT_THROW(s.dispatch(c.values), Error);
        // Zero calls shows that the check comes before the first listener runs.
        EXPECT_EQ(calls, 0);
    }
}

// A null fits both types. A double fits int32 only when it is whole, so 3.0 passes and 1.5 does
// not. 1 << 40 is far above the int32 maximum of 2147483647; it is shifted as int64_t because a
// 32-bit int cannot be shifted that far.
INSTANTIATE_TEST_SUITE_P(
    Table, DynamicSignalCheck,
    ::testing::Values(TypeCase{"exact", {Value("FRONT"), Value(-1)}, true},
                      TypeCase{"nulls_pass", {Value::null(), Value()}, true},
                      TypeCase{"extra_values_pass_through", {Value("TOURNAMENTS"), Value(12), Value(true)}, true},
                      TypeCase{"integral_double_is_an_int", {Value("x"), Value(3.0)}, true},
                      TypeCase{"too_few", {Value("FRONT")}, false},
                      TypeCase{"wrong_type", {Value(5), Value(1)}, false},
                      TypeCase{"fraction_is_not_an_int", {Value("x"), Value(1.5)}, false},
                      TypeCase{"int_out_of_range", {Value("x"), Value(int64_t{1} << 40)}, false}),
    [](const ::testing::TestParamInfo<TypeCase>& info) { return std::string(info.param.name); });

TEST(DynamicSignalTest, object_type_with_a_class_name_matches_that_class_only) {
    DynamicSignal s({ValueType::object("ActionData")});
    auto action = Object::make("ActionData");
    auto other = Object::make("PlayerEvent");
    EXPECT_NO_THROW(s.dispatch({Value(action)}));
    EXPECT_THROW(s.dispatch({Value(other)}), Error);
}

TEST(DynamicSignalTest, mismatch_message_names_the_position_and_type) {
    // Positions count from zero: "a" fits at 0, and -3 at 1 cannot be a uint.
    auto why = DynamicSignal::mismatch({ValueType::string(), ValueType::uint32()}, {Value("a"), Value(-3)});
    ASSERT_TRUE(why);
    EXPECT_EQ(*why, "value 1 should be uint but is integer");
}

TEST(DynamicSignalTest, dispatch_until_checks_the_values_first_and_ends_where_asked) {
    DynamicSignal s({ValueType::int32()});
    std::vector<int> called;
    s.add([&](const ValueList&) { called.push_back(1); });
    s.add([&](const ValueList&) {
        called.push_back(2);
        throw Error("second fails");
    });
    s.add([&](const ValueList&) { called.push_back(3); });
    // The second listener throws on purpose, so a silent hook takes its error; the previous hook
    // goes back before the results are checked.
    const UncaughtErrors::Hook previous = UncaughtErrors::setHook([](const UncaughtError&) {});
    EXPECT_THROW(s.dispatchUntil([](const DispatchReport&) { return false; }, {Value("x")}), Error);
    EXPECT_TRUE(called.empty());
    // The condition is asked once the second listener has failed, when the report counts one
    // failure, so the third is not called.
    const DispatchReport report = s.dispatchUntil([](const DispatchReport& r) { return r.failures > 0; }, {Value(1)});
    UncaughtErrors::setHook(previous);
    EXPECT_EQ(report.failures, 1u);
    EXPECT_EQ(called, (std::vector<int>{1, 2}));
}

}  // namespace
