/*
 * Describes the lobby card record so that the record system can reach its fields by name. Every
 * member of the card is listed, whichever kind of card uses it. progressives and tournament hold
 * nested records, and onSelection is marked transient, as it holds a function and not data.
 */
#include "lobby/dataModel/LobbyCardData.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& LobbyCardData::classInfo() {
    using D = LobbyCardData;
    // The transient() call qualifies the onSelection entry just before it, so the order of these
    // two matters. Put a new field ahead of onSelection or after transient(); between them it
    // would take the mark away from onSelection.
    static const ClassInfo info = RecordClass<D>("dataModel.LobbyCardData")
                                      .field("_type", &D::_type)
                                      .field("specId", &D::specId)
                                      .field("themeId", &D::themeId)
                                      .field("themeName", &D::themeName)
                                      .field("theme", &D::theme)
                                      .field("minLevel", &D::minLevel)
                                      .field("lobbyIcon", &D::lobbyIcon)
                                      .field("hasMysteryJackpot", &D::hasMysteryJackpot)
                                      .field("hasProgressives", &D::hasProgressives)
                                      .field("progressives", &D::progressives)
                                      .field("highLimit", &D::highLimit)
                                      .field("desc", &D::desc)
                                      .field("locked", &D::locked)
                                      .field("featuredGame", &D::featuredGame)
                                      .field("tournament", &D::tournament)
                                      .field("minBet", &D::minBet)
                                      .field("maxBet", &D::maxBet)
                                      .field("numberOfDecks", &D::numberOfDecks)
                                      .field("isTournament", &D::isTournament)
                                      .field("onSelection", &D::onSelection)
                                      .transient()
                                      .build();
    return info;
}

}  // namespace lumi
