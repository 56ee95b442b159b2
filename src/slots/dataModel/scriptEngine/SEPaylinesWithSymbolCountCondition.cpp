/*
 * Looks for a payline that opens with a long enough run of listed symbols. check tests the
 * preconditions and the symbols list, then leaves the search to somePaylineReaches, which the
 * opposite condition shares. A match concerns the paylines as a whole, so it is reported without a
 * symbol, reel or row.
 */
#include "slots/dataModel/scriptEngine/SEPaylinesWithSymbolCountCondition.h"

#include <algorithm>

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& SEPaylinesWithSymbolCountCondition::classInfo() {
    using C = SEPaylinesWithSymbolCountCondition;
    static const ClassInfo info = RecordClass<C>("dataModel.scriptEngine.SEPaylinesWithSymbolCountCondition")
                                      .extends<SECondition>()
                                      .field("symbols", &C::symbols)
                                      .field("symbolCount", &C::symbolCount)
                                      .build();
    return info;
}

bool SEPaylinesWithSymbolCountCondition::somePaylineReaches(const SEWindow& window, const SEPaylines& paylines) const {
    for (const auto& payline : paylines) {
        int32_t count = 0;
        // A payline holds one row per reel, and the index in it is the reel.
        for (std::size_t reel = 0; reel < payline.size(); ++reel) {
            const std::string* cell = cellAt(window, static_cast<int32_t>(reel), payline[reel]);
            // With symbols A and B and a symbolCount of 3, the cells A, B, A, C count 3 and reach
            // it, while A, C, B, A stop at 1.
            if (!cell || std::find(symbols.begin(), symbols.end(), *cell) == symbols.end()) break;
            ++count;
        }
        // A symbolCount of 0 is reached by the first payline, but not when there are no paylines.
        if (count >= symbolCount) return true;
    }
    return false;
}

bool SEPaylinesWithSymbolCountCondition::check(IEvaluator& evaluator, const std::string& reelSet,
                                               const SEWindow& window, const SEPaylines& paylines,
                                               const SENudges* nudges, const Report& report) {
    if (!preconditionsHold(evaluator, reelSet, window, paylines, nudges)) return false;
    if (symbols.empty() || !somePaylineReaches(window, paylines)) return false;
    report(evaluator, reelSet, "", -1, -1);
    return true;
}

}  // namespace lumi
