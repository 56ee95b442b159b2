#pragma once

#include <cstdint>
#include <string>

#include "core/record/Record.h"

namespace lumi {

// One symbol of a slot machine: the name its strips, windows and scripts use, and how the reels
// draw it.
class Symbol : public Record {
    LUMI_RECORD(Symbol)

    int32_t id = 0;
    std::string name;
    std::string title;
    // The layout style the reels build to draw the symbol.
    std::string image;
    // One sound id, or several separated by "|", played while the symbol is part of a shown win.
    std::string highlightSound;
    std::string visibleSound;
    // Of a symbol that spans several cells: "a" the top part, "b" and "c" middle parts, "d" the
    // bottom part; empty for an ordinary symbol.
    std::string part;
    // Higher draws above.
    int32_t sortOrder = 0;
};

}  // namespace lumi
