#pragma once

#include <string>
#include <vector>

#include "slots/dataModel/slots/ReelSetProvider.h"

namespace lumi {

// Strips given one by one: each the symbol names of one reel in strip order.
class DesignedReelSet : public ReelSetProvider {
    LUMI_RECORD(DesignedReelSet)

    std::vector<std::vector<std::string>> reelSymbolNames() const;
    void setReelSymbolNames(const std::vector<std::vector<std::string>>& strips);

    int32_t numReels() override { return static_cast<int32_t>(strips_.size()); }
    // The set's own lists.
    std::optional<std::vector<Strip>> getReelSymbols() override { return strips_; }
    std::vector<ReelSet> getReels() override { return {makeReels(*this)}; }

private:
    std::vector<Strip> strips_;
};

}  // namespace lumi
