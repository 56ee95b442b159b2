/*
 * Checks that queue entries are compared by name alone, so one without a functor can match one
 * that has it, and that the functor receives a done callback it can call directly.
 */
#include "core/util/Queueable.h"

#include <gtest/gtest.h>

using namespace lumi;

TEST(QueueableTest, entries_of_equal_names_compare_equal_whatever_their_functors) {
    int calls = 0;
    Queueable levelUp{"LevelUp", [&](Queueable::Done done) {
                          ++calls;
                          done();
                      }};
    const Queueable again{"LevelUp", nullptr}, other{"DailySpin", nullptr};
    EXPECT_TRUE(levelUp.compareTo(again));
    EXPECT_FALSE(levelUp.compareTo(other));

    bool closed = false;
    levelUp.functor([&] { closed = true; });
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(closed);
}
