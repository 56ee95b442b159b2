#pragma once

#include <map>
#include <string>
#include <vector>

#include "slots/dataModel/slots/ReelSetProvider.h"

namespace lumi {

// Strips generated from how many times each symbol stands on each reel, each symbol spread
// evenly along its strip. The strips are made on the first request and kept for the life of
// the record, so every screen of the run shows the same ones; their order is cosmetic.
class GeneratedReelSet : public ReelSetProvider {
    LUMI_RECORD(GeneratedReelSet)

    // The longest strip generated; counts that add up to more give no strip for that reel.
    static constexpr int64_t MAX_STRIP_LENGTH = 100000;

    // For each symbol, its count on each reel (index = reel). A count missing from a short
    // list, or below 0, counts as 0.
    std::map<std::string, std::vector<int32_t>> reelSymbols;

    // The length of the count list of the first symbol; 0 without symbols.
    int32_t numReels() override;
    std::optional<std::vector<Strip>> getReelSymbols() override;
    std::vector<ReelSet> getReels() override { return {makeReels(*this)}; }

private:
    std::vector<std::string> generateStrip(int32_t reel) const;

    std::optional<std::vector<Strip>> strips_;
};

}  // namespace lumi
