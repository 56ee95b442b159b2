#pragma once

#include <optional>
#include <string>

#include "slots/dataModel/scriptEngine/SEEvent.h"

namespace lumi {

// Raised when one reel has stopped. It applies when its `when` holds and either `reel` is "*"
// (any reel of any reel set) or the stopped reel is the number in `reel` and, when `reelSet`
// is given, the current reel set has that name. A `reel` that is absent or no number is 0.
class SEReelStoppedEvent : public SEEvent {
    LUMI_RECORD(SEReelStoppedEvent)

    std::string reel;
    std::optional<std::string> reelSet;

    bool matches(IEvaluator& evaluator, const std::string& reelSet, const std::string& symbol, int32_t reel,
                 int32_t row) override;
};

}  // namespace lumi
