#pragma once

#include <memory>
#include <vector>

#include "slots/dataModel/slots/ReelSetProvider.h"
#include "slots/dataModel/slots/WeightedReelElement.h"

namespace lumi {

// A weighted choice among providers, which the server makes; the client shows the first one's
// strips.
class WeightedReelSets : public ReelSetProvider {
    LUMI_RECORD(WeightedReelSets)

    std::vector<std::shared_ptr<WeightedReelElement>> sets;

    int32_t numReels() override;
    // The first element's strips; none without elements.
    std::optional<std::vector<Strip>> getReelSymbols() override;
    std::vector<ReelSet> getReels() override { return {makeReels(*this)}; }

private:
    ReelSetProvider* first() const;
};

}  // namespace lumi
