/*
 * Describes a seat to the record system and manages its numbered hands. The list may be absent,
 * may be empty or may hold null entries, and these differ: getHand creates a first hand when the
 * list is absent, while initHands repairs all three cases for hand 0. Callers of getHand must
 * allow for null.
 */
#include "tables/dataModel/SeatData.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& SeatData::classInfo() {
    static const ClassInfo info = RecordClass<SeatData>("dataModel.SeatData")
                                      .field("hands", &SeatData::hands)
                                      .field("chips", &SeatData::chips)
                                      .field("xp", &SeatData::xp)
                                      .field("seatNumber", &SeatData::seatNumber)
                                      .field("twistCards", &SeatData::twistCards)
                                      .field("player", &SeatData::player)
                                      .field("place", &SeatData::place)
                                      .build();
    return info;
}

std::shared_ptr<HandData> SeatData::getHand(int32_t handNumber) {
    if (!hands) {
        auto first = std::make_shared<HandData>();
        first->clear();
        hands.emplace(1, first);
    }
    if (handNumber < 0 || handNumber >= static_cast<int32_t>(hands->size())) return nullptr;
    return (*hands)[static_cast<std::size_t>(handNumber)];
}

// An existing hand 0 is kept and cleared in place, so others that hold it see it emptied.
void SeatData::initHands() {
    if (!hands || hands->empty()) hands.emplace(1, std::make_shared<HandData>());
    if (!hands->front()) hands->front() = std::make_shared<HandData>();
    hands->front()->clear();
}

// Resizing cuts a longer list and pads a shorter one with null. Two hands become hand 0, cleared,
// and three empty entries.
void SeatData::clear() {
    initHands();
    hands->resize(MAX_HANDS);
    for (std::size_t i = 1; i < hands->size(); ++i) (*hands)[i] = nullptr;
}

// Splitting 8h, 8s with new card 8s into hand 1 leaves 8h in the old hand and puts 8s in the new
// one. The new hand starts without a bet.
bool SeatData::splitHand(int32_t handNumber, int32_t newHandNumber, const std::string& newHandCardId) {
    const auto hand = getHand(handNumber);
    if (!hand || hand->cards.size() != 2 || newHandNumber < 0 || newHandNumber >= MAX_HANDS) return false;
    hand->hasSplit = true;
    hand->removeCardByCardId(newHandCardId);
    auto split = std::make_shared<HandData>();
    split->clear();
    split->hasSplit = true;
    split->addCard(newHandCardId);
    if (hands->size() <= static_cast<std::size_t>(newHandNumber)) hands->resize(static_cast<std::size_t>(newHandNumber) + 1);
    (*hands)[static_cast<std::size_t>(newHandNumber)] = split;
    return true;
}

void SeatData::surrender() {
    // A bet of 100 becomes 50; NaN, meaning no bet, stays NaN.
    if (const auto hand = getHand(0)) hand->bet /= 2;
}

}  // namespace lumi
