#pragma once

#include <cstdint>
#include <string>

#include "core/record/Record.h"

namespace lumi {

// Where one anticipation symbol lies in the window of a result: its name as the window gives
// it, the window row (0 at the top) and the reel.
class AnticipationInfo : public Record {
    LUMI_RECORD(AnticipationInfo)

    AnticipationInfo() = default;
    AnticipationInfo(std::string symbolName, int32_t row, int32_t col)
        : symbolName(std::move(symbolName)), row(row), col(col) {}

    std::string symbolName;
    int32_t row = 0;
    int32_t col = 0;
};

}  // namespace lumi
