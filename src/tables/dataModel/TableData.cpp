/*
 * Describes the table snapshot to the record system and finds a player's seat in it. The
 * description extends that of BaseGameData, so the inherited fields are mapped along with the
 * table's own.
 */
#include "tables/dataModel/TableData.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& TableData::classInfo() {
    static const ClassInfo info = RecordClass<TableData>("dataModel.TableData")
                                      .extends<BaseGameData>()
                                      .field("specId", &TableData::specId)
                                      .field("round", &TableData::round)
                                      .field("dealerCards", &TableData::dealerCards)
                                      .field("seats", &TableData::seats)
                                      .field("shoeCardsRemaining", &TableData::shoeCardsRemaining)
                                      .field("activeSeatNumber", &TableData::activeSeatNumber)
                                      .field("activeHandNumber", &TableData::activeHandNumber)
                                      .field("secondsRemaining", &TableData::secondsRemaining)
                                      .field("tournamentRoundsRemaining", &TableData::tournamentRoundsRemaining)
                                      .build();
    return info;
}

// Searches in list order and returns the seat itself, not a copy, so changes to it show in this
// snapshot even though the method is const. Callers must handle null.
std::shared_ptr<SeatData> TableData::getSeatFromPlayerId(std::string_view playerId) const {
    for (const auto& seat : seats) {
        // Null entries and seats without a player are passed over before the id is read.
        if (seat && seat->player && seat->player->userId() == playerId) return seat;
    }
    return nullptr;
}

}  // namespace lumi
