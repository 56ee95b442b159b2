/*
 * Maps card type names to functions that build their controllers. The constructor lists the
 * built-in kinds, add() extends or replaces entries, and make() looks a type up and builds its
 * controller with the page, index and card it is given.
 */
#include "lobby/mediator/lobby/LobbyCardTypes.h"

#include "lobby/dataModel/LobbyCardData.h"
#include "lobby/mediator/lobby/BlackjackFrontMediator.h"
#include "lobby/mediator/lobby/BlackjackMediator.h"
#include "lobby/mediator/lobby/ComingSoonMediator.h"
#include "lobby/mediator/lobby/FeaturedSkeletonMediator.h"
#include "lobby/mediator/lobby/SkeletonMediator.h"
#include "lobby/mediator/lobby/SlotTournamentFrontMediator.h"
#include "lobby/mediator/lobby/SlotsMediator.h"
#include "lobby/mediator/lobby/SlotsTournamentMediator.h"
#include "lobby/mediator/lobby/VideoPokerFrontMediator.h"

namespace lumi::lobby {

// Built on the first call and shared from then on, so an add() on it affects later make() calls
// everywhere.
LobbyCardTypes& LobbyCardTypes::shared() {
    static LobbyCardTypes table;
    return table;
}

LobbyCardTypes::LobbyCardTypes() {
    add("Slots", maker<SlotsMediator>());
    add("SlotsTournament", maker<SlotsTournamentMediator>());
    // Video poker tables use the same controller as slots.
    add("VideoPoker", maker<SlotsMediator>());
    add("Blackjack", maker<BlackjackMediator>());
    add("SlotTournamentFront", maker<SlotTournamentFrontMediator>());
    add("BlackJackFront", maker<BlackjackFrontMediator>());
    add("VideoPokerFront", maker<VideoPokerFrontMediator>());
    add("ComingSoon", maker<ComingSoonMediator>());
    add("Skeleton", maker<SkeletonMediator>());
    add("FeaturedSkeleton", maker<FeaturedSkeletonMediator>());
    // Kinds whose controllers belong to other libraries, which register them.
    for (const char* type : {"PersistentPromotion"}) add(type, {});
}

void LobbyCardTypes::add(std::string type, Maker maker) { makers_[std::move(type)] = std::move(maker); }

bool LobbyCardTypes::has(std::string_view type) const { return makers_.find(type) != makers_.end(); }

std::unique_ptr<Mediator> LobbyCardTypes::make(std::string_view type, const std::shared_ptr<LobbyPageView>& view,
                                               int index, std::shared_ptr<LobbyCardData> card) const {
    const auto found = makers_.find(type);
    // An unlisted type and a listed one with an empty maker both give null; calling an empty
    // std::function would throw. "PersistentPromotion" is such a case: has() is true, yet make()
    // returns null until add() supplies a maker.
    if (found == makers_.end() || !found->second) return nullptr;
    return found->second(view, index, std::move(card));
}

}  // namespace lumi::lobby
