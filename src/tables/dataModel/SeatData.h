#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/record/Record.h"
#include "tables/dataModel/HandData.h"
#include "tables/dataModel/TablePlayer.h"

namespace lumi {

// One seat of a table: its player, chips and experience, its place in a tournament and up
// to four hands (numbered 0 to 3; a split makes more than one). A cleared seat holds four
// entries, of which only hand 0 is a hand. Hand numbers come from the server; a number the
// seat does not hold gives no hand and changes nothing.
class SeatData : public Record {
    LUMI_RECORD(SeatData)

    static constexpr int32_t MAX_HANDS = 4;

    // None until the data or a first use gives the seat its hands; empty entries are hands
    // the seat does not hold.
    std::optional<std::vector<std::shared_ptr<HandData>>> hands;
    double chips = 0;
    uint32_t xp = 0;
    int32_t seatNumber = 0;
    std::vector<int32_t> twistCards;
    std::shared_ptr<TablePlayer> player;
    int32_t place = 0;

    // The hand of that number; a seat without hands first gets one cleared hand.
    std::shared_ptr<HandData> getHand(int32_t handNumber);
    // How many entries the hand list has (0 without one).
    int32_t handSlots() const { return hands ? static_cast<int32_t>(hands->size()) : 0; }
    // Gives the seat one new hand when it has none, then clears hand 0.
    void initHands();
    // initHands, then hands 1 to 3 become empty entries.
    void clear();
    // Only on a hand of exactly two cards: that hand and a new cleared hand at newHandNumber
    // are marked split, and the new one takes the last card of that code from the old one.
    bool splitHand(int32_t handNumber, int32_t newHandNumber, const std::string& newHandCardId);
    // Halves the bet of hand 0.
    void surrender();
};

}  // namespace lumi
