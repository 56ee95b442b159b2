#pragma once

#include <cstdint>
#include <string>

#include "platform/value/Value.h"
#include "slots/dataModel/scriptEngine/SEEvent.h"

namespace lumi {

// Raised for every cell of the server's result window when the reels are told to stop. It
// applies when its `when` holds and all four filters match; each filter is a text, a number or
// a list:
// - `reelSet` and `symbol`: "*", the name itself, or a list holding the name; absent, never;
// - `reel` and `row`: "*", a whole number (a numeric text reads as its number; absent or no
//   number reads 0), or a list holding the index as a number.
// A list is tested by membership; a list of one entry also matches as that entry alone would.
class SESymbolHitEvent : public SEEvent {
    LUMI_RECORD(SESymbolHitEvent)

    Value reelSet;
    Value symbol;
    Value reel;
    Value row;

    bool matches(IEvaluator& evaluator, const std::string& reelSet, const std::string& symbol, int32_t reel,
                 int32_t row) override;

    static bool nameMatches(const Value& filter, const std::string& name);
    static bool indexMatches(const Value& filter, int32_t index);
};

}  // namespace lumi
