#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace lumi {

// The stable order of `n` items under `before(i, j)` ("item i goes first"), as a list of their
// positions. std::stable_sort needs a strict weak order and may read outside its range given
// anything else; orders here come from game code and data (inconsistent friend orders, NaN depth
// keys), so this is a bottom-up merge over positions: every pass writes each position exactly
// once and reads only within its runs, whatever `before` answers. The result is always a
// permutation of 0..n-1; equal items keep their order. If `before` throws, the exception leaves
// and nothing of the caller's has been touched.
template <typename Before>
std::vector<std::size_t> stableOrder(std::size_t n, Before before) {
    std::vector<std::size_t> order(n), scratch(n);
    for (std::size_t i = 0; i < n; ++i) order[i] = i;
    for (std::size_t width = 1; width < n; width *= 2) {
        for (std::size_t lo = 0; lo < n; lo += 2 * width) {
            const std::size_t mid = std::min(lo + width, n), hi = std::min(lo + 2 * width, n);
            std::size_t i = lo, j = mid, k = lo;
            // The right run's item goes first only when it truly comes before the left one.
            while (i < mid && j < hi) scratch[k++] = before(order[j], order[i]) ? order[j++] : order[i++];
            while (i < mid) scratch[k++] = order[i++];
            while (j < hi) scratch[k++] = order[j++];
        }
        order.swap(scratch);
    }
    return order;
}

// Sorts `items` stably by `before(a, b)` with `stableOrder`: any comparison keeps every item,
// and one that throws leaves the list as it was.
template <typename T, typename Before>
void stableSort(std::vector<T>& items, Before before) {
    if (items.size() < 2) return;
    const auto order = stableOrder(items.size(), [&](std::size_t a, std::size_t b) { return before(items[a], items[b]); });
    std::vector<T> sorted;
    sorted.reserve(items.size());
    for (std::size_t index : order) sorted.push_back(std::move(items[index]));
    items = std::move(sorted);
}

}  // namespace lumi
