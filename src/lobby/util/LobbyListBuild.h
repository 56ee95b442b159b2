#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lobby/dataModel/LobbyCardData.h"
#include "lobby/dataModel/LobbyPageData.h"
#include "platform/value/Value.h"
#include "server/model/ICardGameSpecs.h"

namespace lumi {

class BaseSpec;
class GameSettings;
class LobbyData;

// The cards of every game the lobby can start, by spec id, one map per kind of game.
struct LobbyCardMaps {
    using CardMap = std::map<int32_t, std::shared_ptr<LobbyCardData>>;

    // Which play step a selection starts.
    enum class Route { None, Slots, VideoPoker, Blackjack, SlotsTournament };

    CardMap slots;
    CardMap slotsTournaments;
    CardMap videoPoker;
    CardMap blackjack;

    // The first map holding the id decides, in the order slot machines, video poker,
    // blackjack, slot tournaments.
    Route routeOf(int32_t specId) const;
    // The card of the id in the map of routeOf; null for None.
    std::shared_ptr<LobbyCardData> cardOf(int32_t specId) const;
};

// What the lobby builds its lists from.
struct LobbyListInputs {
    // The start-up data's slot machine specs (other kinds of spec are passed over).
    std::vector<std::shared_ptr<BaseSpec>> slotSpecs;
    std::vector<VideoPokerSpecInfo> videoPokerSpecs;
    std::vector<TableSpecInfo> tableSpecs;
    // The global settings; none reads as settings with every list and map missing.
    std::shared_ptr<const GameSettings> settings;
    // The player's experiment tags.
    std::vector<std::string> tags;
    // The server's lobby override; none when no answer brought one.
    std::shared_ptr<const LobbyData> lobbyData;
    // The lobby bundle's "Pages" object: page type to its list of slot kinds.
    Value pages;
    // The application's version ("1.12.33"); machines meant for later versions get no card.
    std::string appVersion;
};

// The two lists of the lobby and the maps that route its selections.
struct LobbyLists {
    // A "Featured" page followed by the pages of the main style.
    std::vector<std::shared_ptr<LobbyPageData>> mainList;
    // Pages of type "Tournament".
    std::vector<std::shared_ptr<LobbyPageData>> tournamentList;
    LobbyCardMaps maps;
    // The featured machine's spec id.
    int32_t featuredId = 0;
    // The page type of the main list's pages.
    std::string style;
    // What went wrong, one message each, for the error-report path; the lists are built
    // around each fault.
    std::vector<std::string> errors;
};

// The spec ids that order the lobby's lists.
struct LobbyListIds {
    int32_t featured = 0;
    std::vector<int32_t> main;
    std::vector<int32_t> tournament;
    // The main list's page type.
    std::string style;
};

// The pages of one list cut from an id list, or why it could not be cut.
struct LobbyPageCut {
    std::vector<std::shared_ptr<LobbyPageData>> pages;
    // Set when the page type cannot be cut; the pages are then none.
    std::optional<std::string> error;
};

// Builds the lobby's card data and lists from the specs, the player's experiments, the
// server's override and the bundle's page types: pure functions, no display.
class LobbyListBuild {
public:
    static constexpr std::string_view FEATURED = "Featured";
    static constexpr std::string_view TALLS = "Talls";
    static constexpr std::string_view TOURNAMENT = "Tournament";
    static constexpr std::string_view SLOTS_LOBBY = "slots_lobby";
    static constexpr std::string_view SLOTS_LOBBY_SLOTS_TOURNAMENT = "slots_lobby_slots_tournament";

    // Everything the lobby needs at arrival: the cards, the ids, then the main list (a
    // "Featured" page before the style's pages) and the tournament list. A page type the
    // "Pages" object lacks is reported; a missing style falls back on "Talls", and a list
    // whose own types are missing is left empty while the other is still built.
    static LobbyLists build(const LobbyListInputs& inputs);

    // The cards of every slot machine visible to the app version, video-poker machine and
    // blackjack table, the featured machine's marked so.
    static LobbyCardMaps buildCards(const LobbyListInputs& inputs, int32_t featuredId);
    // The featured id, the list orders and the style: the override's when there is one (no
    // experiment or setting is read then), else the settings' through the player's experiments.
    static LobbyListIds chooseIds(const LobbyListInputs& inputs);
    // The cards of the ids the map holds, in order (repeats kept), cut into pages of as many
    // cards as the page type has slots, the last holding the rest.
    static LobbyPageCut cutPages(const std::vector<int32_t>& ids, const LobbyCardMaps::CardMap& cards,
                                 const Value& pages, std::string_view pageType);
    // The spec ids of a list value; anything but a list (a missing one included) is no ids.
    static std::vector<int32_t> idsOf(const Value& list);
    // The number of card slots of a page type; none when "Pages" lacks it or gives no slots.
    static std::optional<std::size_t> slotCount(const Value& pages, std::string_view pageType);
    // A promotion card: it acts by itself when chosen.
    static std::shared_ptr<LobbyCardData> promotionCard();
    // The report of a page type "Pages" lacks.
    static std::string undefinedTypeMessage(std::string_view pageType);
};

}  // namespace lumi
