/*
 * Tests listed cells of the window for a symbol pattern. init turns the two script lists into
 * index lists and compiles the pattern; check then uses these prepared members, so init must run
 * first and again after a change to the fields.
 */
#include "slots/dataModel/scriptEngine/SESymbolAtAnyCondition.h"

#include <algorithm>

#include "core/record/Coercion.h"
#include "core/record/RecordClass.h"

namespace lumi {
namespace {

// Keeps list order and duplicates, because both decide the order and number of cells visited:
// entries 2, 0, 2 give 2, 0, 2. An empty list gives no index.
std::vector<int32_t> indicesOf(const std::vector<Value>& entries, int32_t count) {
    std::vector<int32_t> out;
    const bool every = std::any_of(entries.begin(), entries.end(), [](const Value& v) {
        const auto text = v.asString();
        return text && *text == "*";
    });
    // One "*" anywhere replaces the whole list: entries 3 and "*" with a count of 5 give 0, 1, 2,
    // 3, 4, with 3 appearing once.
    if (every) {
        for (int32_t i = 0; i < count; ++i) out.push_back(i);
        return out;
    }
    for (const Value& v : entries) out.push_back(Coercion::toInt32(v));
    return out;
}

}  // namespace

const ClassInfo& SESymbolAtAnyCondition::classInfo() {
    using C = SESymbolAtAnyCondition;
    static const ClassInfo info = RecordClass<C>("dataModel.scriptEngine.SESymbolAtAnyCondition")
                                      .extends<SECondition>()
                                      .field("symbol", &C::symbol)
                                      .field("reels", &C::reels)
                                      .field("rows", &C::rows)
                                      .build();
    return info;
}

void SESymbolAtAnyCondition::init(int32_t reelCount, const std::vector<int32_t>& rowsPerReel) {
    // The base goes first because the lines below take their counts from numReels() and
    // rowCount().
    SECondition::init(reelCount, rowsPerReel);
    reels_ = indicesOf(reels, numReels());
    rows_ = indicesOf(rows, rowCount());
    pattern_.compile(symbol, "SESymbolAtAnyCondition");
}

bool SESymbolAtAnyCondition::check(IEvaluator& evaluator, const std::string& reelSet, const SEWindow& window,
                                   const SEPaylines& paylines, const SENudges* nudges, const Report& report) {
    if (!preconditionsHold(evaluator, reelSet, window, paylines, nudges)) return false;
    return reportMatchingCells(pattern_, symbol, rows_, reels_, evaluator, reelSet, window, report);
}

}  // namespace lumi
