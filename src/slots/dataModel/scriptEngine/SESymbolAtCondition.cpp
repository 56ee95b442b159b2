/*
 * Tests one cell, one row, one reel or the whole window for a symbol pattern. init expands the
 * texts `reel` and `row` into index lists and compiles the pattern, and check walks the stored
 * lists, so init has to come before the first check.
 */
#include "slots/dataModel/scriptEngine/SESymbolAtCondition.h"

#include "core/record/Coercion.h"
#include "core/record/RecordClass.h"

namespace lumi {
namespace {

// With a count of 3, "*" gives 0, 1, 2 and "2" gives 2 alone. Any other text gives exactly one
// index, which is not compared with the count.
std::vector<int32_t> rangeOf(const std::string& index, int32_t count) {
    std::vector<int32_t> out;
    if (index == "*") {
        for (int32_t i = 0; i < count; ++i) out.push_back(i);
    } else {
        out.push_back(Coercion::toInt32(Coercion::textToNumber(index)));
    }
    return out;
}

}  // namespace

const ClassInfo& SESymbolAtCondition::classInfo() {
    using C = SESymbolAtCondition;
    static const ClassInfo info = RecordClass<C>("dataModel.scriptEngine.SESymbolAtCondition")
                                      .extends<SECondition>()
                                      .field("symbol", &C::symbol)
                                      .field("reel", &C::reel)
                                      .field("row", &C::row)
                                      .build();
    return info;
}

void SESymbolAtCondition::init(int32_t reelCount, const std::vector<int32_t>& rowsPerReel) {
    SECondition::init(reelCount, rowsPerReel);
    reels_ = rangeOf(reel, numReels());
    rows_ = rangeOf(row, rowCount());
    pattern_.compile(symbol, "SESymbolAtCondition");
}

bool SESymbolAtCondition::check(IEvaluator& evaluator, const std::string& reelSet, const SEWindow& window,
                                const SEPaylines& paylines, const SENudges* nudges, const Report& report) {
    // Returning here leaves the cells unreported, so a failed precondition has no effect beyond
    // the false result.
    if (!preconditionsHold(evaluator, reelSet, window, paylines, nudges)) return false;
    return reportMatchingCells(pattern_, symbol, rows_, reels_, evaluator, reelSet, window, report);
}

}  // namespace lumi
