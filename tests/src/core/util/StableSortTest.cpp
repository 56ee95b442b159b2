/*
 * Checks that sorting keeps equal items in their original order and survives a contradictory
 * comparison.
 */
#include "core/util/StableSort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using namespace lumi;

TEST(StableSortTest, equal_items_keep_their_order) {
    std::vector<std::pair<int, std::string>> items{{2, "a"}, {1, "b"}, {2, "c"}, {1, "d"}, {0, "e"}};
    stableSort(items, [](const auto& x, const auto& y) { return x.first < y.first; });
    std::string order;
    for (const auto& [k, v] : items) order += v;
    EXPECT_EQ(order, "ebdac");
}

// A comparison that is true both ways breaks the ordering rules of std::sort. The resulting order
// is left open; just the set of items is checked.
TEST(StableSortTest, an_inconsistent_order_keeps_every_item_and_stays_inside_the_list) {
    std::vector<int> items(257);
    for (int i = 0; i < 257; ++i) items[static_cast<std::size_t>(i)] = i;
    stableSort(items, [](int, int) { return true; });
    std::vector<int> sorted = items;
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < 257; ++i) EXPECT_EQ(sorted[static_cast<std::size_t>(i)], i);
}
