#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "core/util/XORShift.h"

namespace lumi {

// Helpers over any indexed list (size() and operator[]).
class VectorUtil {
public:
    // Shuffles in place with the game's generator: every order equally likely (each step
    // draws from the places not yet settled, 0 to i).
    template <typename List>
    static void shuffle(List& vec) {
        const std::size_t n = vec.size();
        if (n < 2) return;
        for (std::size_t i = n - 1; i > 0; --i) {
            const auto j = static_cast<std::size_t>(XORShift::generate(true) * static_cast<double>(i + 1));
            using std::swap;
            swap(vec[i], vec[j]);
        }
    }

    // A new plain list of the same elements in order.
    template <typename List>
    static auto toArray(const List& vector) {
        std::vector<std::decay_t<decltype(vector[0])>> out;
        out.reserve(vector.size());
        for (std::size_t i = 0; i < vector.size(); ++i) out.push_back(vector[i]);
        return out;
    }

    // Empties the list, appends the array's elements in order and gives the list back.
    template <typename List, typename Array>
    static List& fromArray(List& vector, const Array& array) {
        vector.clear();
        for (const auto& element : array) vector.push_back(element);
        return vector;
    }

    // The index of the last element for which comp(element, obj) holds, searching from the
    // end; -1 when none does.
    template <typename List, typename T, typename Comp>
    static std::ptrdiff_t indexOf(const List& vec, const T& obj, Comp comp) {
        for (std::size_t i = vec.size(); i > 0; --i)
            if (comp(vec[i - 1], obj)) return static_cast<std::ptrdiff_t>(i - 1);
        return -1;
    }
};

}  // namespace lumi
