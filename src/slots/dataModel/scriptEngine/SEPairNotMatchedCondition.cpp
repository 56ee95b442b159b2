/*
 * Turns the pair check of its base around, using the same row scan with the "Wild_" forms passed
 * as alternatives. init lets the base compile the plain patterns first, because the wild forms are
 * compiled only where those are valid.
 */
#include "slots/dataModel/scriptEngine/SEPairNotMatchedCondition.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& SEPairNotMatchedCondition::classInfo() {
    static const ClassInfo info = RecordClass<SEPairNotMatchedCondition>("dataModel.scriptEngine.SEPairNotMatchedCondition")
                                      .extends<SEPairCheckCondition>()
                                      .build();
    return info;
}

void SEPairNotMatchedCondition::init(int32_t reelCount, const std::vector<int32_t>& rowsPerReel) {
    SEPairCheckCondition::init(reelCount, rowsPerReel);
    // The wild forms compile whenever their own patterns do, so they report nothing of their own.
    if (first_.valid()) firstWild_.compile("Wild_" + firstSymbol, "SEPairNotMatchedCondition");
    if (second_.valid()) secondWild_.compile("Wild_" + secondSymbol, "SEPairNotMatchedCondition");
}

bool SEPairNotMatchedCondition::check(IEvaluator& evaluator, const std::string& reelSet, const SEWindow& window,
                                      const SEPaylines&, const SENudges*, const Report& report) {
    if (!patternsGiven()) return true;
    // A pattern that did not compile matches no cell, which would look like a missing symbol and
    // meet the condition, so it is refused first.
    if (!first_.valid() || !second_.valid()) return false;
    const Found found = scanRow(window, first_, second_, &firstWild_, &secondWild_);
    // With "A" and "B", a row of A, B, C stops here, while A, A, C lacks the second and is
    // reported.
    if (found.first && found.second) return false;
    report(evaluator, reelSet, "", -1, row);
    return true;
}

}  // namespace lumi
