/*
 * Tests one row of the window for two symbol patterns. init compiles both texts, so it has to run
 * before check, which scans the row through scanRow and reports at most once. scanRow also accepts
 * alternative patterns, which this class passes as null and the derived condition fills in.
 */
#include "slots/dataModel/scriptEngine/SEPairCheckCondition.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& SEPairCheckCondition::classInfo() {
    using C = SEPairCheckCondition;
    static const ClassInfo info = RecordClass<C>("dataModel.scriptEngine.SEPairCheckCondition")
                                      .extends<SECondition>()
                                      .field("firstSymbol", &C::firstSymbol)
                                      .field("secondSymbol", &C::secondSymbol)
                                      .field("row", &C::row)
                                      .build();
    return info;
}

void SEPairCheckCondition::init(int32_t reelCount, const std::vector<int32_t>& rowsPerReel) {
    SECondition::init(reelCount, rowsPerReel);
    // The name comes from the reflected class, so a pattern error in a derived condition names
    // that condition and not this base.
    const std::string owner = reflectedClass().shortName();
    first_.compile(firstSymbol, owner);
    second_.compile(secondSymbol, owner);
}

SEPairCheckCondition::Found SEPairCheckCondition::scanRow(const SEWindow& window, const SEPattern& first,
                                                          const SEPattern& second, const SEPattern* firstOr,
                                                          const SEPattern* secondOr) const {
    Found found;
    for (int32_t reel = 0; reel < numReels(); ++reel) {
        const std::string* cell = cellAt(window, reel, row);
        // A reel without a cell at this row is skipped and does not end the scan.
        if (!cell) continue;
        // A flag once true stays true, and one cell may set both: with patterns "A" and "B", the
        // name "AB" satisfies each.
        found.first = found.first || first.search(*cell) || (firstOr && firstOr->search(*cell));
        found.second = found.second || second.search(*cell) || (secondOr && secondOr->search(*cell));
    }
    return found;
}

bool SEPairCheckCondition::check(IEvaluator& evaluator, const std::string& reelSet, const SEWindow& window,
                                 const SEPaylines& paylines, const SENudges* nudges, const Report& report) {
    if (!preconditionsHold(evaluator, reelSet, window, paylines, nudges)) return false;
    // An empty regular expression is found in every name, so empty texts are refused before the
    // scan.
    if (!patternsGiven()) return false;
    const Found found = scanRow(window, first_, second_, nullptr, nullptr);
    if (!found.first || !found.second) return false;
    report(evaluator, reelSet, "", -1, row);
    return true;
}

}  // namespace lumi
