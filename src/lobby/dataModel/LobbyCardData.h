#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/record/FunctionValue.h"
#include "core/record/Record.h"
#include "lobby/dataModel/LobbyTournamentData.h"
#include "slots/dataModel/spec/ProgressiveTierSpec.h"

namespace lumi {

class LobbyCardSkeleton;

// One card of the lobby's lists: what its controller shows and what a selection of it starts.
// One record serves every kind of card; each kind fills its own fields and leaves the others
// at their defaults. A card is never locked by the lobby itself.
class LobbyCardData : public Record {
    LUMI_RECORD(LobbyCardData)

    static constexpr std::string_view SLOTS = "Slots";
    static constexpr std::string_view SLOTS_TOURNAMENT = "SlotsTournament";
    static constexpr std::string_view VIDEO_POKER = "VideoPoker";
    static constexpr std::string_view BLACKJACK = "Blackjack";
    static constexpr std::string_view PERSISTENT_PROMOTION = "PersistentPromotion";
    // The second product variant's machine cards, and its featured one.
    static constexpr std::string_view SKELETON = "Skeleton";
    static constexpr std::string_view FEATURED_SKELETON = "FeaturedSkeleton";

    // The kind of card, one of the names above.
    std::string _type;
    int32_t specId = 0;
    int32_t themeId = 0;
    // The name shown on the card.
    std::string themeName;
    // The theme code without spaces; it names the card's textures.
    std::string theme;
    int32_t minLevel = 0;
    std::string lobbyIcon;
    bool hasMysteryJackpot = false;
    bool hasProgressives = false;
    // Index 0 is the top tier.
    std::vector<std::shared_ptr<ProgressiveTierSpec>> progressives;
    bool highLimit = false;
    std::string desc;
    bool locked = false;
    // The machine the lobby features on its first page.
    bool featuredGame = false;
    // Only on tournament machines' cards.
    std::shared_ptr<LobbyTournamentData> tournament;

    // --- Blackjack tables ---
    double minBet = 5;
    double maxBet = 500;
    int32_t numberOfDecks = 6;
    bool isTournament = false;

    // Promotion cards: called when the card is chosen (the promotion card acts by itself).
    std::shared_ptr<FunctionValue> onSelection;

    // The second variant's machine cards: the animated card built ahead for this card (owned
    // by the lobby; not a field of the record's data).
    std::shared_ptr<LobbyCardSkeleton> skeleton;
};

}  // namespace lumi
