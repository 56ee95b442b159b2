/*
 * Describes one player's tournament result as a record that extends PlayerSummary.
 */
#include "slots/dataModel/TournamentResult.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& TournamentResult::classInfo() {
    using T = TournamentResult;
    // Built once and then shared. The balance and chipsWon members start as NaN, so a missing
    // amount differs from zero, while place and xpWon start at 0.
    static const ClassInfo info = RecordClass<T>("dataModel.TournamentResult")
                                      .extends<PlayerSummary>()
                                      .field("place", &T::place)
                                      .field("balance", &T::balance)
                                      .field("xpWon", &T::xpWon)
                                      .field("chipsWon", &T::chipsWon)
                                      .field("signedData", &T::signedData)
                                      .build();
    return info;
}

}  // namespace lumi
