/*
 * Describes one machine's free spins and copies them. Both methods list the five fields by hand,
 * so a new field has to be added to each.
 */
#include "server/dataModel/FreeSpins.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& FreeSpins::classInfo() {
    static const ClassInfo info = RecordClass<FreeSpins>("dataModel.FreeSpins")
                                      .field("wager", &FreeSpins::wager)
                                      .field("payLines", &FreeSpins::payLines)
                                      .field("spins", &FreeSpins::spins)
                                      .field("totalSpins", &FreeSpins::totalSpins)
                                      .field("totalWinnings", &FreeSpins::totalWinnings)
                                      .build();
    return info;
}

// Starts from a default record, so anything not assigned below keeps its default in the copy.
std::shared_ptr<FreeSpins> FreeSpins::clone() const {
    auto copy = std::make_shared<FreeSpins>();
    copy->wager = wager;
    // Copies the nested vectors too, so editing one record's lines leaves the other's alone.
    copy->payLines = payLines;
    copy->spins = spins;
    copy->totalSpins = totalSpins;
    copy->totalWinnings = totalWinnings;
    return copy;
}

}  // namespace lumi
