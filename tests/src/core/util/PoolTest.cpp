/*
 * Checks that a pool gives objects back in the order they were put in, so one returned midway
 * waits behind those already there, and that an empty pool yields null instead of making an
 * object.
 */
#include "core/util/Pool.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/display/DisplayObject.h"

using namespace lumi;

TEST(PoolTest, hands_out_objects_oldest_first_and_null_when_empty) {
    Pool<DisplayObject> pool;
    EXPECT_TRUE(pool.isEmpty());
    EXPECT_EQ(pool.get(), nullptr);

    auto first = std::make_shared<DisplayObject>(), second = std::make_shared<DisplayObject>();
    pool.put(first);
    pool.put(second);
    EXPECT_FALSE(pool.isEmpty());
    EXPECT_EQ(pool.get(), first);
    pool.put(first);
    EXPECT_EQ(pool.get(), second);
    EXPECT_EQ(pool.get(), first);
    EXPECT_TRUE(pool.isEmpty());
    EXPECT_EQ(pool.get(), nullptr);
}
