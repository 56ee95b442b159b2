/*
 * Fills a blackjack card from its spec: the base setup runs first, then the figures go to the
 * odometers found by group name and card index.
 */
#include "lobby/mediator/lobby/BlackjackMediator.h"

#include "lobby/dataModel/LobbyCardData.h"
#include "lobby/view/lobby/LobbyPageView.h"
#include "platform/ui/Label.h"
#include "screen/util/IOdometer.h"

namespace lumi::lobby {

void BlackjackMediator::setTexture() { showTextureId("LC_Blackjack_" + spec()->theme + "_Sm"); }

void BlackjackMediator::onSetup() {
    Mediator::onSetup();
    showFigure(NUMBER_OF_DECKS, spec()->numberOfDecks);
    showFigure(MIN_BET, spec()->minBet);
    showFigure(MAX_BET, spec()->maxBet);
    auto page = view();
    // One deck reads "DECK", six read "DECKS".
    if (auto decks = page ? page->getLabel(DECKS) : nullptr) decks->setText(spec()->numberOfDecks > 1 ? "DECKS" : "DECK");
}

// A missing page or odometer just skips the figure.
void BlackjackMediator::showFigure(std::string_view group, double value) const {
    auto page = view();
    if (auto odometer = page ? page->getOdometerFromGroup(group, index()) : nullptr) odometer->force(value);
}

}  // namespace lumi::lobby
