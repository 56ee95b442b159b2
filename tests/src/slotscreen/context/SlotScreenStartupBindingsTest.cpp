#include <gtest/gtest.h>

#include "platform/value/Array.h"
#include "slotscreen/context/SlotScreenStartupBindings.h"

namespace lumi {
namespace {

Value list(std::initializer_list<Value> entries) {
    auto a = Array::make();
    for (const Value& v : entries) a->push(v);
    return Value(a);
}

TEST(SlotScreenStartupBindingsTest, the_initial_stop_is_read_from_a_list_or_a_text_and_a_malformed_one_gives_none) {
    using Stops = std::vector<int32_t>;
    EXPECT_EQ(slotScreenInitialStop(list({Value(3), Value(1), Value(4)})), (Stops{3, 1, 4}));
    EXPECT_EQ(slotScreenInitialStop(list({Value(3.0), Value("1")})), (Stops{3, 1}));
    EXPECT_EQ(slotScreenInitialStop(Value("3, 1,4")), (Stops{3, 1, 4}));
    EXPECT_EQ(slotScreenInitialStop(Value::null()), Stops{});
    EXPECT_EQ(slotScreenInitialStop(Value()), Stops{});
    EXPECT_EQ(slotScreenInitialStop(Value("")), Stops{});
    EXPECT_EQ(slotScreenInitialStop(list({Value(3), Value(1.5)})), Stops{}) << "no whole number";
    EXPECT_EQ(slotScreenInitialStop(Value("3,,4")), Stops{});
    EXPECT_EQ(slotScreenInitialStop(list({Value(3), Value("x")})), Stops{});
}

}  // namespace
}  // namespace lumi
