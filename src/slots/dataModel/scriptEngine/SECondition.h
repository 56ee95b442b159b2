#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/record/Record.h"

namespace lumi {

class IEvaluator;
class SEPattern;

// What a condition inspects: the result window as rows of symbol names (window[row][reel], row 0
// at the top), the paylines (one row index per reel from reel 0) and the nudges (one signed step
// count per reel; none outside the nudge phase).
using SEWindow = std::vector<std::vector<std::string>>;
using SEPaylines = std::vector<std::vector<int32_t>>;
using SENudges = std::vector<int32_t>;

// The base of every reel-script condition, and itself a usable one: met when its preconditions
// hold, reporting nothing (a kind the client does not know is built as the base).
//
// Preconditions combine left to right without precedence: the first gives the start, each
// further one joins with AND when `required` and with OR when not, each counting as met when its
// check gives its `metCondition`; one whose outcome cannot change the result is not checked. So
// a, b (AND), c (OR), d (AND) is ((a AND b) OR c) AND d, and a base condition with preconditions
// of its own is a bracketed group.
class SECondition : public Record {
    LUMI_RECORD(SECondition)

    // Called for every place where the condition is met: the evaluator, the reel set name, the
    // name the kind reports (the pattern for the cell kinds, else empty), the reel and the row
    // (-1 where the kind has none).
    using Report =
        std::function<void(IEvaluator&, const std::string& reelSet, const std::string& name, int32_t reel, int32_t row)>;

    ~SECondition() override = default;

    std::vector<std::shared_ptr<SECondition>> preconditions;
    bool metCondition = true;
    bool required = true;

    // Keeps the reel count and the rows per reel (the first reel's count serves every reel),
    // initialises every precondition with them, and prepares the kind's own ranges and patterns.
    virtual void init(int32_t numReels, const std::vector<int32_t>& rowsPerReel);
    // Whether the condition is met, reporting each place where it is. Cells outside the window
    // never match. Nudges are null when none are given.
    virtual bool check(IEvaluator& evaluator, const std::string& reelSet, const SEWindow& window,
                       const SEPaylines& paylines, const SENudges* nudges, const Report& report);

protected:
    bool preconditionsHold(IEvaluator& evaluator, const std::string& reelSet, const SEWindow& window,
                           const SEPaylines& paylines, const SENudges* nudges);
    int32_t numReels() const { return numReels_; }
    // The first reel's row count, 0 before init or without reels.
    int32_t rowCount() const { return rowsPerReel_.empty() ? 0 : rowsPerReel_.front(); }
    // The symbol name of the cell, or null when the cell lies outside the window.
    static const std::string* cellAt(const SEWindow& window, int32_t reel, int32_t row);
    // Reports (name, reel, row) for every cell, by row in the given order and by reel within a
    // row, whose symbol name contains a match of the pattern; whether any did.
    static bool reportMatchingCells(const SEPattern& pattern, const std::string& name, const std::vector<int32_t>& rows,
                                    const std::vector<int32_t>& reels, IEvaluator& evaluator, const std::string& reelSet,
                                    const SEWindow& window, const Report& report);

private:
    int32_t numReels_ = 0;
    std::vector<int32_t> rowsPerReel_;
};

}  // namespace lumi
