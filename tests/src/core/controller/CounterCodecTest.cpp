/*
 * Checks that an optional counter survives the trip to a Value and back, that an absent one
 * travels as null, and that a number or a bare string throws instead of being read as a counter.
 */
#include "core/controller/CounterCodec.h"

#include <gtest/gtest.h>

#include "platform/error/Error.h"

namespace lumi {
namespace {

using Codec = ValueCodec<std::optional<Counter>>;

TEST(CounterCodecTest, a_counter_goes_to_its_five_texts_and_back_and_none_is_null) {
    const Counter timer("Load", "theme_progress", "Jacks", std::nullopt, "timer");
    const Value data = Codec::toValue(timer);
    ASSERT_TRUE(data.asObject());
    EXPECT_EQ(*data.asObject()->get("category").asString(), "Load");
    // The one text that timer leaves out, as nullopt, reads as null.
    EXPECT_TRUE(data.asObject()->get("qualifier").isNull());
    EXPECT_EQ(Codec::fromValue(data), timer);
    EXPECT_TRUE(Codec::toValue(std::nullopt).isNull());
    EXPECT_EQ(Codec::fromValue(Value::null()), std::nullopt);
}

TEST(CounterCodecTest, a_value_that_is_not_an_object_is_a_type_error) {
    EXPECT_THROW(Codec::fromValue(Value(5)), Error);
    EXPECT_THROW(Codec::fromValue(Value("Load")), Error);
}

}  // namespace
}  // namespace lumi
