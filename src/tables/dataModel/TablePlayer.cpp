/*
 * Builds the record descriptor that names TablePlayer, declares PlayerIdentity as its parent and
 * binds three field names to members.
 */
#include "tables/dataModel/TablePlayer.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& TablePlayer::classInfo() {
    // Built on the first call and shared by later ones, so the returned reference stays valid.
    static const ClassInfo info = RecordClass<TablePlayer>("dataModel.TablePlayer")
                                      .extends<PlayerIdentity>()
                                      .field("tournamentClass", &TablePlayer::tournamentClass)
                                      .field("tournamentEntryId", &TablePlayer::tournamentEntryId)
                                      .field("botsAllowed", &TablePlayer::botsAllowed)
                                      .build();
    return info;
}

}  // namespace lumi
