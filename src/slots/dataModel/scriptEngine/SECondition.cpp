/*
 * Evaluates the tree of preconditions under a reel-script condition and gives derived kinds their
 * shared cell helpers. init passes the reel sizes down the tree and has to run before a kind
 * relies on numReels or rowCount. check then goes through preconditionsHold, which calls each
 * precondition's virtual check, so a nested kind applies its own rule.
 */
#include "slots/dataModel/scriptEngine/SECondition.h"

#include "core/record/RecordClass.h"
#include "slots/dataModel/scriptEngine/SEPattern.h"
#include "slots/dataModel/scriptEngine/ScriptRecordKinds.h"

namespace lumi {

const ClassInfo& SECondition::classInfo() {
    using C = SECondition;
    // The kind provider belongs to preconditions, the field just before it, so its elements can be
    // of derived classes.
    static const ClassInfo info = RecordClass<C>("dataModel.scriptEngine.SECondition")
                                      .field("preconditions", &C::preconditions)
                                      .elementTypeProvider(ScriptRecordKinds::conditionKind)
                                      .field("metCondition", &C::metCondition)
                                      .field("required", &C::required)
                                      .build();
    return info;
}

void SECondition::init(int32_t reelCount, const std::vector<int32_t>& rowsPerReel) {
    numReels_ = reelCount;
    rowsPerReel_ = rowsPerReel;
    for (const auto& precondition : preconditions)
        if (precondition) precondition->init(reelCount, rowsPerReel);
}

bool SECondition::check(IEvaluator& evaluator, const std::string& reelSet, const SEWindow& window,
                        const SEPaylines& paylines, const SENudges* nudges, const Report&) {
    return preconditionsHold(evaluator, reelSet, window, paylines, nudges);
}

bool SECondition::preconditionsHold(IEvaluator& evaluator, const std::string& reelSet, const SEWindow& window,
                                    const SEPaylines& paylines, const SENudges* nudges) {
    // Preconditions report into this empty function, so their matches never reach the caller's
    // report.
    const Report ignore = [](IEvaluator&, const std::string&, const std::string&, int32_t, int32_t) {};
    // With metCondition false the sense flips: a check that gives false counts as met.
    auto holds = [&](SECondition& c) {
        return c.check(evaluator, reelSet, window, paylines, nudges, ignore) == c.metCondition;
    };
    // Stays true when the list is empty or holds only null entries.
    bool result = true;
    bool first = true;
    for (const auto& precondition : preconditions) {
        if (!precondition) continue;
        // The first non-null entry sets the start, so its required flag has no effect. With a
        // false, b (OR) true and c (AND) false, the result goes false, true, false.
        if (first) {
            result = holds(*precondition);
            first = false;
        } else if (precondition->required) {
            // The result stands on the left here and in the OR below, which is what lets a settled
            // outcome skip the check.
            result = result && holds(*precondition);
        } else {
            result = result || holds(*precondition);
        }
    }
    return result;
}

// The pointer leads into the window and is valid only as long as the window is unchanged.
const std::string* SECondition::cellAt(const SEWindow& window, int32_t reel, int32_t row) {
    if (row < 0 || reel < 0 || static_cast<std::size_t>(row) >= window.size()) return nullptr;
    const auto& cells = window[static_cast<std::size_t>(row)];
    // Rows may differ in length, so the reel is tested against this row's own size.
    return static_cast<std::size_t>(reel) < cells.size() ? &cells[static_cast<std::size_t>(reel)] : nullptr;
}

bool SECondition::reportMatchingCells(const SEPattern& pattern, const std::string& name, const std::vector<int32_t>& rows,
                                      const std::vector<int32_t>& reels, IEvaluator& evaluator, const std::string& reelSet,
                                      const SEWindow& window, const Report& report) {
    bool met = false;
    for (const int32_t r : rows) {
        for (const int32_t c : reels) {
            // The arguments are reel, then row, the reverse of the window's own indexing.
            const std::string* cell = cellAt(window, c, r);
            if (!cell || !pattern.search(*cell)) continue;
            // The loops go on after a match so that further cells are reported too; a row listed
            // twice is reported twice.
            met = true;
            report(evaluator, reelSet, name, c, r);
        }
    }
    return met;
}

}  // namespace lumi
