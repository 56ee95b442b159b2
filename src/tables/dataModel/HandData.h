#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/record/Record.h"

namespace lumi {

// One hand of a seat: its card codes (rank then suit; "Xx" face down), the totals the server
// computes for it (soft and hard), its bet and the buttons the server allows on it.
//
// The button list is shared: the control bar keeps the list it was handed, which stays valid
// after the hand is gone. Setting the list gives the hand a new one; clearing it empties the
// one every holder sees.
class HandData : public Record {
    LUMI_RECORD(HandData)

    static constexpr std::string_view FACE_DOWN_CARD = "Xx";
    static constexpr double NONE = std::numeric_limits<double>::quiet_NaN();

    std::vector<std::string> cards;
    std::vector<int32_t> handValues;
    // NaN: no bet.
    double bet = NONE;
    // NaN, or 1 after a double down.
    double doubledDown = NONE;
    bool hasSplit = false;
    bool hasSurrendered = false;
    // What the last bet change added.
    double doubleBet = 0;

    const std::vector<std::string>& enabledButtons() const { return *enabledButtons_; }
    // A new list, so that a holder of the old one keeps what it had.
    void setEnabledButtons(std::vector<std::string> buttons);
    // The hand's own list, to keep.
    const std::shared_ptr<std::vector<std::string>>& enabledButtonsList() const { return enabledButtons_; }
    // Empties the list in place.
    void clearEnabledButtons() { enabledButtons_->clear(); }

    // No cards, values or buttons, no bet, not doubled and not split.
    void clear();
    bool has21() const;
    // The highest value above 0 and not above 21; else the lowest value; 0 without values.
    int32_t getBestValue() const;
    bool isBusted() const { return getBestValue() > 21; }

    // Card operations; an index outside the hand does nothing (or gives none).
    const std::string* getCard(int32_t cardNumber) const;
    void addCard(std::string cardId) { cards.push_back(std::move(cardId)); }
    bool replaceCard(int32_t cardNumber, std::string cardId);
    bool removeCard(int32_t cardNumber);
    // Removes the last occurrence of the code; false when the hand has none.
    bool removeCardByCardId(std::string_view cardId);
    // The index of the last face-down card, or -1.
    int32_t getFaceDownCardIndex() const;

private:
    std::shared_ptr<std::vector<std::string>> enabledButtons_ = std::make_shared<std::vector<std::string>>();
};

}  // namespace lumi
