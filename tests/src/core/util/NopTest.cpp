/*
 * Checks that isNop knows the nop functions again after they are stored in std::function objects
 * of different signatures, while a lambda with an empty body or an empty std::function does not
 * count as one.
 */
#include "core/util/Nop.h"

#include <gtest/gtest.h>

using namespace lumi;

TEST(NopTest, nop_is_recognised_wherever_it_is_stored_and_an_empty_lambda_is_not) {
    const std::function<void(int, const std::string&)> handler = nop;
    const std::function<Value()> getter = nop;
    const std::function<void(int)> one = nop1;
    const std::function<void(int)> lambda = [](int) {};
    const std::function<void(int)> empty;
    EXPECT_TRUE(isNop(handler));
    EXPECT_TRUE(isNop(getter));
    EXPECT_TRUE(isNop(one));
    EXPECT_FALSE(isNop(lambda));
    EXPECT_FALSE(isNop(empty));
    EXPECT_TRUE(getter().isNull());
    handler(1, "anything");
}
