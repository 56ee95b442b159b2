/*
 * Holds stableSort to its promises in ordinary and bad conditions: ties stay in order, and a
 * comparison that contradicts itself or throws costs no items.
 */
#include "platform/algorithm/StableOrder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>

using namespace lumi;

TEST(StableOrderTest, equal_items_keep_their_order) {
    std::vector<std::pair<int, std::string>> items{{2, "a"}, {1, "b"}, {2, "c"}, {1, "d"}, {0, "e"}};
    stableSort(items, [](const auto& x, const auto& y) { return x.first < y.first; });
    std::string order;
    for (const auto& [k, v] : items) order += v;
    EXPECT_EQ(order, "ebdac");
}

TEST(StableOrderTest, an_inconsistent_order_keeps_every_item_and_stays_inside_the_list) {
    std::vector<int> items(257);
    for (int i = 0; i < 257; ++i) items[static_cast<std::size_t>(i)] = i;
    // Claiming that each item precedes the other breaks the strict ordering std::sort requires.
    // The resulting order is left open; only the values 0 to 256 must each survive once.
    stableSort(items, [](int, int) { return true; });
    std::vector<int> sorted = items;
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < 257; ++i) EXPECT_EQ(sorted[static_cast<std::size_t>(i)], i);
}

TEST(StableOrderTest, a_comparison_that_throws_leaves_the_list_as_it_was) {
    std::vector<std::string> items{"d", "c", "b", "a"};
    int calls = 0;
    EXPECT_THROW(stableSort(items, [&](const std::string& x, const std::string& y) {
        // Thrown at the third comparison, with the sort already under way.
        if (++calls == 3) throw std::runtime_error("stop");
        return x < y;
    }), std::runtime_error);
    EXPECT_EQ(items, (std::vector<std::string>{"d", "c", "b", "a"}));
}
