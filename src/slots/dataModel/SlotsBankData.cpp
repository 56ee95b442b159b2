/*
 * Describes the slot game's own record, which adds the machine, spins, players and tournament
 * times to BaseGameData.
 */
#include "slots/dataModel/SlotsBankData.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& SlotsBankData::classInfo() {
    using D = SlotsBankData;
    // Built once and then shared. Both tournament moments are optional members, so a game outside
    // a tournament can leave them empty.
    static const ClassInfo info = RecordClass<D>("dataModel.SlotsBankData")
                                      .extends<BaseGameData>()
                                      .field("specId", &D::specId)
                                      .field("spinNumber", &D::spinNumber)
                                      .field("players", &D::players)
                                      .field("tournamentEnd", &D::tournamentEnd)
                                      .field("tournamentStart", &D::tournamentStart)
                                      .build();
    return info;
}

}  // namespace lumi
