/*
 * Checks signals that carry a function for the popup's listener to call, and the name matching of
 * PropertyChangedSignal. PopupSignal adds a Function type behind the types it is given, so the
 * callback is always the last declared value.
 */
#include "core/signals/PopupSignal.h"

#include <gtest/gtest.h>

#include "core/signals/CompetitionAwardSignal.h"
#include "core/signals/PropertyChangedSignal.h"
#include "core/signals/ShowChallengeProgressSignal.h"
#include "core/record/FunctionValue.h"
#include "platform/value/Array.h"
#include "platform/value/Object.h"

namespace lumi {
namespace {

TEST(PopupSignalTest, appends_a_function_type_after_the_given_types) {
    PopupSignal plain("ShowStoreSignal");
    ASSERT_EQ(plain.valueTypes().size(), 1u);
    EXPECT_EQ(plain.valueTypes()[0].name(), "Function");

    ShowChallengeProgressSignal progress;
    ASSERT_EQ(progress.valueTypes().size(), 2u);
    EXPECT_EQ(progress.valueTypes()[0].name(), "int");
    EXPECT_EQ(progress.valueTypes()[1].name(), "Function");

    int done = 0;
    // The int takes index 0, so the appended callback sits at index 1 and must be unwrapped from
    // its host value before the call.
    progress.add([&](const ValueList& v) { v[1].asHost<FunctionValue>()->call({}); });
    progress.dispatch(3, Value(std::make_shared<FunctionValue>([&](std::span<const Value>) {
                          ++done;
                          return Value();
                      })));
    EXPECT_EQ(done, 1);
}

TEST(PopupSignalTest, the_competition_award_listener_also_receives_the_done_callback) {
    CompetitionAwardSignal signal;
    // This signal declares just the award value; the callback gets through as an extra value,
    // which dispatch passes on unchecked. A listener cannot rely on the declared types to know it
    // is there.
    EXPECT_EQ(signal.valueTypes().size(), 1u);
    std::size_t received = 0;
    signal.add([&](const ValueList& v) { received = v.size(); });
    // Wraps no function at all, which is enough here because the listener only counts the values
    // and never calls it.
    auto callback = std::make_shared<FunctionValue>(nullptr);
    signal.dispatch(Value(Object::make()), Value(callback));
    EXPECT_EQ(received, 2u);
}

TEST(PropertyChangedSignalTest, contains_matches_a_name_or_a_list_holding_it) {
    auto list = Array::make({Value("b"), Value("a")});
    EXPECT_TRUE(PropertyChangedSignal::contains("a", "a"));
    EXPECT_TRUE(PropertyChangedSignal::contains("a", Value(list)));
    EXPECT_FALSE(PropertyChangedSignal::contains("c", Value(list)));
    // The comparison is case-sensitive.
    EXPECT_FALSE(PropertyChangedSignal::contains("a", "A"));
}

}  // namespace
}  // namespace lumi
