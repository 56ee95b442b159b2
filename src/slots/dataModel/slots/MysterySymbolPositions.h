#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "slots/dataModel/slots/MachineExtraInfo.h"

namespace lumi {

// The mystery symbols of one spin, both lists indexed by row, then by reel: replaceLocations
// marks each cell KEEP or REPLACE, and window gives the symbols the cells reveal.
class MysterySymbolPositions : public MachineExtraInfo {
    LUMI_RECORD(MysterySymbolPositions)

    static constexpr std::string_view KEEP = "KEEP";
    static constexpr std::string_view REPLACE = "REPLACE";

    std::vector<std::vector<std::string>> window;
    std::vector<std::vector<std::string>> replaceLocations;
};

}  // namespace lumi
