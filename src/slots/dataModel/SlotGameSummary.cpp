/*
 * Describes a listed slot game to the record system, pairing each field name with the member that
 * holds its value.
 */
#include "slots/dataModel/SlotGameSummary.h"

#include "core/record/RecordClass.h"

namespace lumi {

// The description is a function-local static: the first call builds it, even with several threads
// calling at once, and each later call returns the same object, so references to it stay valid.
const ClassInfo& SlotGameSummary::classInfo() {
    using S = SlotGameSummary;
    // The strings are the names used by the data, so a member can be renamed freely but its string
    // cannot. A new member needs its own field entry here to be part of the description.
    static const ClassInfo info = RecordClass<S>("dataModel.SlotGameSummary")
                                      .implements(IDataModel::classInfo())
                                      .field("active", &S::active)
                                      .field("botCount", &S::botCount)
                                      .field("gameId", &S::gameId)
                                      .field("gameSpecClass", &S::gameSpecClass)
                                      .field("gameSpecId", &S::gameSpecId)
                                      .field("humanPlayerCount", &S::humanPlayerCount)
                                      .field("maxPlayers", &S::maxPlayers)
                                      .field("open", &S::open)
                                      .field("playerCounter", &S::playerCounter)
                                      .field("playerIds", &S::playerIds)
                                      .field("players", &S::players)
                                      .field("tournamentStart", &S::tournamentStart)
                                      .field("tournamentEnd", &S::tournamentEnd)
                                      .field("updateTime", &S::updateTime)
                                      .build();
    return info;
}

}  // namespace lumi
