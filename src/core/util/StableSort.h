#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace lumi {

// Sorts stably by `before(a, b)` ("a goes first"), with a merge that never reads outside the
// list whatever the comparison answers. Orders that data defines (friend lists, standings)
// are not always consistent, and the standard sorts may then read past the ends.
template <typename T, typename Before>
void stableSort(std::vector<T>& items, Before before) {
    const std::size_t n = items.size();
    if (n < 2) return;
    std::vector<T> buffer(n);
    std::vector<T>* from = &items;
    std::vector<T>* to = &buffer;
    for (std::size_t width = 1; width < n; width *= 2) {
        for (std::size_t lo = 0; lo < n; lo += 2 * width) {
            const std::size_t mid = std::min(lo + width, n);
            const std::size_t hi = std::min(lo + 2 * width, n);
            std::size_t i = lo, j = mid, k = lo;
            while (i < mid && j < hi) {
                // The right element goes first only when it truly comes before the left one.
                if (before((*from)[j], (*from)[i])) (*to)[k++] = std::move((*from)[j++]);
                else (*to)[k++] = std::move((*from)[i++]);
            }
            while (i < mid) (*to)[k++] = std::move((*from)[i++]);
            while (j < hi) (*to)[k++] = std::move((*from)[j++]);
        }
        std::swap(from, to);
    }
    if (from != &items) items = std::move(*from);
}

}  // namespace lumi
