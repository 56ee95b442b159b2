#pragma once

#include <string_view>

#include "lobby/mediator/lobby/Mediator.h"

namespace lumi::lobby {

// A blackjack table's card: the table's texture, its decks and bet limits on the slot's
// odometers, and the page's "Decks" label in the singular or the plural.
class BlackjackMediator : public Mediator {
public:
    static constexpr std::string_view NUMBER_OF_DECKS = "NumberOfDecks";
    static constexpr std::string_view MIN_BET = "MinBet";
    static constexpr std::string_view MAX_BET = "MaxBet";
    static constexpr std::string_view DECKS = "Decks";

    using Mediator::Mediator;
    void onSetup() override;

protected:
    void setTexture() override;

private:
    void showFigure(std::string_view group, double value) const;
};

}  // namespace lumi::lobby
