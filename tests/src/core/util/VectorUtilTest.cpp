/*
 * Runs shuffle, toArray, fromArray and indexOf on small containers with known results. The shuffle
 * tests seed the shared XORShift generator first, so their draws are the same in each run. Two of
 * them count outcomes over many shuffles and accept a margin of several standard deviations.
 */
#include "core/util/VectorUtil.h"

#include <gtest/gtest.h>

#include <array>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "core/util/XORShift.h"

using namespace lumi;

TEST(VectorUtilTest, shuffling_nothing_or_one_element_changes_nothing) {
    XORShift::seed(1, 2, 3, 4);
    std::vector<int> none, one{7};
    VectorUtil::shuffle(none);
    VectorUtil::shuffle(one);
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(one, std::vector<int>{7});
    // This is the first word after seeding with 1, 2, 3, 4; had a shuffle drawn once, the second
    // word, 6175, would come here.
    EXPECT_EQ(XORShift::generate(), 2061.0);  // no draw was taken
}

TEST(VectorUtilTest, two_elements_swap_half_of_the_time) {
    XORShift::seed(123456789, 362436069, 521288629, 88675123);
    int swapped = 0;
    for (int i = 0; i < 20000; ++i) {
        std::vector<int> pair{1, 2};
        VectorUtil::shuffle(pair);
        swapped += pair[0] == 2;
    }
    // 10,000 expected; the standard deviation is 71.
    EXPECT_NEAR(swapped, 10000, 400);
}

TEST(VectorUtilTest, every_order_of_three_elements_comes_out_equally_often) {
    XORShift::seed(123456789, 362436069, 521288629, 88675123);
    std::map<std::string, int> orders;
    const int shuffles = 60000;
    for (int i = 0; i < shuffles; ++i) {
        std::string abc = "abc";
        VectorUtil::shuffle(abc);
        ++orders[abc];
    }
    // An order that never came up has no entry in the map, so the loop below would not notice its
    // absence.
    ASSERT_EQ(orders.size(), 6u);
    // 10,000 expected each, standard deviation 91. Drawing over the whole length at every step
    // would give three orders 13,333 times and the other three 6,667 times.
    for (const auto& [order, count] : orders) EXPECT_NEAR(count, 10000, 450) << order;
}

TEST(VectorUtilTest, to_array_and_from_array_copy_in_order) {
    const std::deque<int> list{3, 1, 2};
    EXPECT_EQ(VectorUtil::toArray(list), (std::vector<int>{3, 1, 2}));

    std::vector<int> target{9, 9, 9, 9};
    const std::array<int, 2> array{5, 6};
    std::vector<int>& back = VectorUtil::fromArray(target, array);
    EXPECT_EQ(&back, &target);
    // The four old elements are replaced, not overwritten in part or added to.
    EXPECT_EQ(target, (std::vector<int>{5, 6}));
}

TEST(VectorUtilTest, index_of_searches_from_the_end) {
    const auto same = [](int element, int obj) { return element == obj; };
    EXPECT_EQ(VectorUtil::indexOf(std::vector<int>{4}, 4, same), 0);
    EXPECT_EQ(VectorUtil::indexOf(std::vector<int>{4, 5, 4, 6}, 4, same), 2);
    EXPECT_EQ(VectorUtil::indexOf(std::vector<int>{4, 5}, 7, same), -1);
    EXPECT_EQ(VectorUtil::indexOf(std::vector<int>{}, 7, same), -1);
    // The element comes first, the object second.
    const auto above = [](int element, int obj) { return element > obj; };
    // From the end, 2 is not above 5 but 8 is, so index 2 wins over the 9 at index 0. With the
    // arguments swapped, the 2 at index 3 would match.
    EXPECT_EQ(VectorUtil::indexOf(std::vector<int>{9, 1, 8, 2}, 5, above), 2);
}
