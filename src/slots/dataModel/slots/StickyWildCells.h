#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/record/RecordClass.h"

namespace lumi {

// The sticky-wild state of every cell of a window of Reels × Rows, as the server keeps it
// between spins: one int per cell, stored reel-major (all rows of reel 0 first).
template <std::size_t Reels, std::size_t Rows>
struct StickyWildCells {
    static constexpr std::size_t REELS = Reels;
    static constexpr std::size_t ROWS = Rows;

    std::array<int32_t, Reels * Rows> cells{};

    int32_t at(std::size_t reel, std::size_t row) const { return cells.at(reel * Rows + row); }
    int32_t& at(std::size_t reel, std::size_t row) { return cells.at(reel * Rows + row); }

    // The server names each cell "stickyWild_" + reel + "_" + row; the machine's server
    // variables read them by those names. Adds one field per cell, reel-major.
    template <typename T>
    static void describe(RecordClass<T>& cls) {
        for (std::size_t reel = 0; reel < Reels; ++reel) {
            for (std::size_t row = 0; row < Rows; ++row) {
                const std::size_t i = reel * Rows + row;
                cls.accessor(
                    "stickyWild_" + std::to_string(reel) + "_" + std::to_string(row),
                    [i](const T& s) { return s.stickyWilds.cells[i]; },
                    [i](T& s, int32_t v) { s.stickyWilds.cells[i] = v; });
            }
        }
    }
};

}  // namespace lumi
