/*
 * Pairs the lobby members with their text names in a description built on first use. The names are
 * string literals that the compiler does not match against the members, so a rename must change
 * both.
 */
#include "server/dataModel/LobbyData.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& LobbyData::classInfo() {
    static const ClassInfo info = RecordClass<LobbyData>("dataModel.LobbyData")
                                      .field("featuredID", &LobbyData::featuredID)
                                      .field("slotIDs", &LobbyData::slotIDs)
                                      .field("tournamentIDs", &LobbyData::tournamentIDs)
                                      .field("style", &LobbyData::style)
                                      .build();
    return info;
}

}  // namespace lumi
