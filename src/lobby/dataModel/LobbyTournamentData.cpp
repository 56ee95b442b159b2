/*
 * Maps the tournament details of a lobby card by field name. buyIn and startingCredits start as
 * NaN and not 0, so an amount that was not filled in can be told from a real zero. Test for it
 * with isnan, since NaN compares unequal even to itself.
 */
#include "lobby/dataModel/LobbyTournamentData.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& LobbyTournamentData::classInfo() {
    using D = LobbyTournamentData;
    static const ClassInfo info = RecordClass<D>("dataModel.LobbyTournamentData")
                                      .field("buyIn", &D::buyIn)
                                      .field("startingCredits", &D::startingCredits)
                                      .field("duration", &D::duration)
                                      .field("close", &D::close)
                                      .field("prizePool", &D::prizePool)
                                      .field("maxPlayers", &D::maxPlayers)
                                      .field("minPlayers", &D::minPlayers)
                                      .field("numberOfSpins", &D::numberOfSpins)
                                      .build();
    return info;
}

}  // namespace lumi
