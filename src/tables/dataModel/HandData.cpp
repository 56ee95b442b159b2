/*
 * Describes a blackjack hand to the record system and implements its card, total and button
 * operations. Totals come from handValues as the server sent them; changing the cards does not
 * recompute them. The button list sits behind a shared pointer, so replacing it and emptying it
 * have different effects on other holders.
 */
#include "tables/dataModel/HandData.h"

#include <algorithm>

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& HandData::classInfo() {
    using H = HandData;
    // The buttons go through an accessor pair, so mapped data also gets a new list by way of the
    // setter.
    static const ClassInfo info = RecordClass<H>("dataModel.HandData")
                                      .accessor("enabledButtons", &H::enabledButtons, &H::setEnabledButtons)
                                      .field("cards", &H::cards)
                                      .field("handValues", &H::handValues)
                                      .field("bet", &H::bet)
                                      .field("doubledDown", &H::doubledDown)
                                      .field("hasSplit", &H::hasSplit)
                                      .field("hasSurrendered", &H::hasSurrendered)
                                      .field("doubleBet", &H::doubleBet)
                                      .build();
    return info;
}

void HandData::setEnabledButtons(std::vector<std::string> buttons) {
    enabledButtons_ = std::make_shared<std::vector<std::string>>(std::move(buttons));
}

// The list is emptied in place, so a control bar that kept it loses its buttons too.
void HandData::clear() {
    enabledButtons_->clear();
    cards.clear();
    handValues.clear();
    bet = NONE;
    doubledDown = NONE;
    doubleBet = 0;
    hasSplit = false;
}

bool HandData::has21() const { return std::find(handValues.begin(), handValues.end(), 21) != handValues.end(); }

// Values 5 and 15 give 15, and 16 and 26 give 16. With 22 and 32 nothing fits, so the lowest, 22,
// is returned and isBusted() is true.
int32_t HandData::getBestValue() const {
    if (handValues.empty()) return 0;
    int32_t best = 0;
    bool found = false;
    for (const int32_t v : handValues) {
        if (v > 0 && v <= 21 && (!found || v > best)) {
            best = v;
            found = true;
        }
    }
    if (found) return best;
    return *std::min_element(handValues.begin(), handValues.end());
}

// The pointer leads into the cards vector, so adding or removing a card can invalidate it.
const std::string* HandData::getCard(int32_t cardNumber) const {
    if (cardNumber < 0 || static_cast<std::size_t>(cardNumber) >= cards.size()) return nullptr;
    return &cards[static_cast<std::size_t>(cardNumber)];
}

bool HandData::replaceCard(int32_t cardNumber, std::string cardId) {
    if (cardNumber < 0 || static_cast<std::size_t>(cardNumber) >= cards.size()) return false;
    cards[static_cast<std::size_t>(cardNumber)] = std::move(cardId);
    return true;
}

bool HandData::removeCard(int32_t cardNumber) {
    if (cardNumber < 0 || static_cast<std::size_t>(cardNumber) >= cards.size()) return false;
    cards.erase(cards.begin() + cardNumber);
    return true;
}

bool HandData::removeCardByCardId(std::string_view cardId) {
    const auto last = std::find(cards.rbegin(), cards.rend(), cardId);
    if (last == cards.rend()) return false;
    // A reverse iterator's base() is one past its element, hence the step first. For As, Kd, As
    // the match is index 2: last.base() is the end, while next(last).base() is index 2.
    cards.erase(std::next(last).base());
    return true;
}

int32_t HandData::getFaceDownCardIndex() const {
    // The test comes before the decrement, so three cards visit 2, 1, 0 and an empty hand visits
    // none, without the unsigned index wrapping.
    for (std::size_t i = cards.size(); i-- > 0;) {
        if (cards[i] == FACE_DOWN_CARD) return static_cast<int32_t>(i);
    }
    return -1;
}

}  // namespace lumi
