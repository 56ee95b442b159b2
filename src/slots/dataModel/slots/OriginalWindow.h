#pragma once

#include <string>
#include <vector>

#include "slots/dataModel/slots/MachineExtraInfo.h"

namespace lumi {

// The window (window[row][reel]) before the server changed it; the drum reels receive it with
// their stop.
class OriginalWindow : public MachineExtraInfo {
    LUMI_RECORD(OriginalWindow)

    std::vector<std::vector<std::string>> window;
};

}  // namespace lumi
