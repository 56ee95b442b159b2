#pragma once

#include <memory>
#include <vector>

#include "slots/dataModel/slots/ReelSetProvider.h"
#include "slots/dataModel/slots/WeightedReelStripDefinition.h"

namespace lumi {

// Weighted strips, one per reel; the client shows each strip's symbols and ignores the weights.
class WeightedReelSet : public ReelSetProvider {
    LUMI_RECORD(WeightedReelSet)

    std::vector<std::shared_ptr<WeightedReelStripDefinition>> strips;

    int32_t numReels() override { return static_cast<int32_t>(strips.size()); }
    // The symbols of each strip, collected on the first request and kept.
    std::optional<std::vector<Strip>> getReelSymbols() override;
    std::vector<ReelSet> getReels() override { return {makeReels(*this)}; }

private:
    std::optional<std::vector<Strip>> collected_;
};

}  // namespace lumi
