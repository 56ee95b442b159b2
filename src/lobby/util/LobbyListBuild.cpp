/*
 * Turns specs, settings and page types into the lobby's pages. build first chooses the ids, then
 * makes a card for each usable spec, then cuts the id lists into pages that point to those same
 * cards. The maps and the pages share card objects, so a change to a card shows in both. Faults in
 * page types are collected as messages rather than thrown.
 */
#include "lobby/util/LobbyListBuild.h"

#include <algorithm>

#include "core/record/Coercion.h"
#include "platform/value/Array.h"
#include "platform/value/Object.h"
#include "platform/value/TypedVector.h"
#include "server/dataModel/LobbyData.h"
#include "server/dataModel/spec/GameSettings.h"
#include "server/util/ActiveExperiments.h"
#include "slots/dataModel/spec/SlotMachineSpec.h"

namespace lumi {

namespace {

// Removes only the space character, wherever it stands: "Lucky Sevens" becomes "LuckySevens".
std::string withoutSpaces(std::string text) {
    text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
    return text;
}

std::string nameOr(const std::string& name, const std::string& theme) { return name.empty() ? theme : name; }

std::shared_ptr<LobbyTournamentData> tournamentOf(const SlotMachineSpec& spec) {
    auto t = std::make_shared<LobbyTournamentData>();
    t->buyIn = spec.tournamentBuyIn;
    t->startingCredits = spec.tournamentStartingCredits;
    t->duration = spec.tournamentDuration;
    t->close = spec.tournamentCloseSeconds;
    t->prizePool = spec.tournamentPrizePool;
    t->maxPlayers = spec.maxPlayers;
    t->minPlayers = spec.tournamentMinEntrants;
    t->numberOfSpins = spec.tournamentNumberOfSpins;
    return t;
}

std::shared_ptr<LobbyCardData> slotCard(const SlotMachineSpec& spec, bool featured, int32_t featuredMinLevel) {
    auto card = std::make_shared<LobbyCardData>();
    card->_type = spec.tournament ? LobbyCardData::SLOTS_TOURNAMENT : LobbyCardData::SLOTS;
    card->specId = spec.id();
    card->themeId = spec.id();
    card->themeName = spec.getThemeName();
    card->theme = withoutSpaces(spec.theme());
    // The featured machine takes its level from the global settings in place of its own.
    card->minLevel = featured ? featuredMinLevel : spec.minLevel;
    card->lobbyIcon = "";
    card->hasMysteryJackpot = spec.hasMysteryJackpot;
    card->hasProgressives = spec.hasProgressives;
    card->progressives = spec.progressives;
    card->highLimit = spec.highLimit;
    card->desc = spec.keywords;
    // No player level is compared here: the card starts unlocked and only carries minLevel.
    card->locked = false;
    card->featuredGame = featured;
    // Ordinary machines keep the card's default tournament field.
    if (spec.tournament) card->tournament = tournamentOf(spec);
    return card;
}

// The fields every card-table game's card shares.
std::shared_ptr<LobbyCardData> tableGameCard(std::string_view type, int32_t id, const std::string& theme,
                                             const std::string& themeName, int32_t minLevel) {
    auto card = std::make_shared<LobbyCardData>();
    card->_type = std::string(type);
    card->specId = id;
    // The shown name falls back on the theme with its spaces kept, while the theme field below
    // loses them.
    card->themeName = nameOr(themeName, theme);
    card->theme = withoutSpaces(theme);
    card->minLevel = minLevel;
    card->locked = false;
    return card;
}

std::shared_ptr<LobbyCardData> videoPokerCard(const VideoPokerSpecInfo& spec) {
    return tableGameCard(LobbyCardData::VIDEO_POKER, spec.id, spec.theme, spec.themeName, spec.minLevel);
}

std::shared_ptr<LobbyCardData> blackjackCard(const TableSpecInfo& spec) {
    auto card = tableGameCard(LobbyCardData::BLACKJACK, spec.id, spec.theme, spec.themeName, spec.minLevel);
    card->minBet = spec.minBet;
    card->maxBet = spec.maxBet;
    card->numberOfDecks = spec.numberOfDecks;
    card->isTournament = spec.tournament;
    return card;
}

}  // namespace

std::shared_ptr<LobbyCardData> LobbyListBuild::promotionCard() {
    auto card = std::make_shared<LobbyCardData>();
    card->_type = LobbyCardData::PERSISTENT_PROMOTION;
    // The handler ignores its arguments and returns an empty Value. The card gets no spec id and
    // is put in none of the maps.
    card->onSelection = std::make_shared<FunctionValue>([](std::span<const Value>) { return Value(); });
    return card;
}

namespace {

// The result is a reference, so the stand-by settings are static to outlive the call. Otherwise it
// stays valid only as long as the inputs hold their settings.
const GameSettings& settingsOf(const LobbyListInputs& inputs) {
    static const GameSettings none;
    return inputs.settings ? *inputs.settings : none;
}

// A missing list becomes a null Value, which idsOf reads as no ids.
Value listValue(const Ref<Array>& list) { return list ? Value(list) : Value::null(); }

}  // namespace

LobbyCardMaps::Route LobbyCardMaps::routeOf(int32_t specId) const {
    if (slots.count(specId)) return Route::Slots;
    if (videoPoker.count(specId)) return Route::VideoPoker;
    if (blackjack.count(specId)) return Route::Blackjack;
    if (slotsTournaments.count(specId)) return Route::SlotsTournament;
    return Route::None;
}

std::shared_ptr<LobbyCardData> LobbyCardMaps::cardOf(int32_t specId) const {
    const CardMap* map = nullptr;
    switch (routeOf(specId)) {
        case Route::Slots: map = &slots; break;
        case Route::VideoPoker: map = &videoPoker; break;
        case Route::Blackjack: map = &blackjack; break;
        case Route::SlotsTournament: map = &slotsTournaments; break;
        case Route::None: return nullptr;
    }
    // at cannot throw here, since routeOf has just found the id in this very map.
    return map->at(specId);
}

LobbyCardMaps LobbyListBuild::buildCards(const LobbyListInputs& inputs, int32_t featuredId) {
    LobbyCardMaps maps;
    const int32_t featuredMinLevel = settingsOf(inputs).slotsFeaturedGameMinLevel;
    for (const auto& base : inputs.slotSpecs) {
        auto spec = std::dynamic_pointer_cast<SlotMachineSpec>(base);
        // A spec of another kind fails the cast and is skipped along with machines hidden from
        // this version.
        if (!spec || !spec->lobbyVisible(inputs.appVersion)) continue;
        // The tournament flag picks one of the two slot maps. If an id repeats within a map, the
        // later spec's card replaces the earlier one.
        auto card = slotCard(*spec, spec->id() == featuredId, featuredMinLevel);
        (spec->tournament ? maps.slotsTournaments : maps.slots)[spec->id()] = std::move(card);
    }
    // Video poker machines and tables get no version check, so each one has a card.
    for (const auto& spec : inputs.videoPokerSpecs) maps.videoPoker[spec.id] = videoPokerCard(spec);
    for (const auto& spec : inputs.tableSpecs) maps.blackjack[spec.id] = blackjackCard(spec);
    return maps;
}

LobbyListIds LobbyListBuild::chooseIds(const LobbyListInputs& inputs) {
    LobbyListIds ids;
    // The override replaces everything at once: an empty list in it stays empty and is not filled
    // from the settings. Only a missing style has a default.
    if (const auto& override = inputs.lobbyData) {
        ids.featured = override->featuredID;
        ids.main = override->slotIDs;
        ids.tournament = override->tournamentIDs;
        ids.style = override->style.value_or(std::string(TALLS));
        return ids;
    }
    const GameSettings& settings = settingsOf(inputs);
    const auto& tags = inputs.tags;
    ids.featured = Coercion::toInt32(ActiveExperiments::getVariantValue(
        tags, SLOTS_LOBBY, settings.featureLobbySpecExperiments, Value(settings.featureLobbySpecId)));
    ids.main = idsOf(ActiveExperiments::getVariantValue(tags, SLOTS_LOBBY, settings.slotsLobbySpecExperiments,
                                                        listValue(settings.slotsLobbySpecIds)));
    // Reads the same experiments map as the main list; the key is what tells the two apart.
    ids.tournament = idsOf(ActiveExperiments::getVariantValue(tags, SLOTS_LOBBY_SLOTS_TOURNAMENT,
                                                              settings.slotsLobbySpecExperiments,
                                                              listValue(settings.slotsLobbySlotsTournamentSpecIds)));
    ids.style = std::string(TALLS);
    return ids;
}

std::vector<int32_t> LobbyListBuild::idsOf(const Value& list) {
    // Both list forms are read in order with each element coerced to an integer, so the result has
    // the list's length.
    std::vector<int32_t> ids;
    if (auto array = list.asArray()) {
        ids.reserve(array->size());
        for (std::size_t i = 0; i < array->size(); ++i) ids.push_back(Coercion::toInt32(array->at(i)));
    } else if (auto vector = list.asVector()) {
        for (std::size_t i = 0; i < vector->size(); ++i) ids.push_back(Coercion::toInt32(vector->at(i)));
    }
    return ids;
}

std::optional<std::size_t> LobbyListBuild::slotCount(const Value& pages, std::string_view pageType) {
    auto object = pages.asObject();
    const Value* kinds = object ? object->find(pageType) : nullptr;
    if (!kinds) return std::nullopt;
    auto array = kinds->asArray();
    // An empty list counts as undefined, so cutPages never gets a size of 0. With 0 its page-full
    // test would not hold after the first card, and all cards would land on one page.
    if (!array || array->empty()) return std::nullopt;
    return array->size();
}

std::string LobbyListBuild::undefinedTypeMessage(std::string_view pageType) {
    return "Type \"" + std::string(pageType) + "\" not defined in \"Pages.json\".";
}

LobbyPageCut LobbyListBuild::cutPages(const std::vector<int32_t>& ids, const LobbyCardMaps::CardMap& cards,
                                      const Value& pages, std::string_view pageType) {
    LobbyPageCut cut;
    const auto slots = slotCount(pages, pageType);
    if (!slots) {
        cut.error = undefinedTypeMessage(pageType);
        return cut;
    }
    std::shared_ptr<LobbyPageData> page;
    for (int32_t id : ids) {
        auto found = cards.find(id);
        // An id without a card takes up no slot. With three slots, ids 5, 9, 5, 7, 8 and no card
        // for 9, the pages hold 5, 5, 7 and then 8.
        if (found == cards.end()) continue;
        // A page is opened only when there is a card to put on it, so no page is ever empty and an
        // empty id list gives no pages.
        if (!page || page->specs.size() == *slots) {
            page = std::make_shared<LobbyPageData>();
            page->_type = std::string(pageType);
            // The page is listed before it is filled; the shared pointer lets later cards reach
            // it.
            cut.pages.push_back(page);
        }
        page->specs.push_back(found->second);
    }
    return cut;
}

LobbyLists LobbyListBuild::build(const LobbyListInputs& inputs) {
    LobbyLists lists;
    // The ids come first because buildCards needs the featured id to mark that machine's card.
    const LobbyListIds ids = chooseIds(inputs);
    lists.featuredId = ids.featured;
    lists.maps = buildCards(inputs, ids.featured);

    // The main list: the style's pages, on "Talls" when the bundle lacks the style, behind the
    // "Featured" page. A list that cannot be cut stays empty; the other is still built.
    lists.style = ids.style;
    LobbyPageCut main = cutPages(ids.main, lists.maps.slots, inputs.pages, lists.style);
    // The missing style is reported even when the second cut succeeds. If "Talls" was the style
    // already, there is no second try and the fault is reported once, below.
    if (main.error && lists.style != TALLS) {
        lists.errors.push_back(*main.error);
        lists.style = std::string(TALLS);
        main = cutPages(ids.main, lists.maps.slots, inputs.pages, lists.style);
    }
    // The main list needs both page types: without "Featured" the pages already cut are dropped
    // too.
    if (main.error) {
        lists.errors.push_back(*main.error);
    } else if (!slotCount(inputs.pages, FEATURED)) {
        lists.errors.push_back(undefinedTypeMessage(FEATURED));
    } else {
        auto featured = std::make_shared<LobbyPageData>();
        featured->_type = std::string(FEATURED);
        auto found = lists.maps.slots.find(ids.featured);
        // The first place is null when the featured id has no card among the ordinary slot
        // machines, for instance because the machine is hidden or a tournament one. Code reading
        // these specs has to expect that. The page holds three entries whatever slot count
        // "Featured" has, as the count is only checked for being there.
        featured->specs = {found == lists.maps.slots.end() ? nullptr : found->second, promotionCard(), promotionCard()};
        lists.mainList.push_back(std::move(featured));
        for (auto& page : main.pages) lists.mainList.push_back(std::move(page));
    }

    // Cut independently of the main list, from the tournament map alone, so an ordinary machine's
    // id in this list is skipped. After an error the pages are empty, and so is the list.
    LobbyPageCut tournament = cutPages(ids.tournament, lists.maps.slotsTournaments, inputs.pages, TOURNAMENT);
    if (tournament.error) lists.errors.push_back(*tournament.error);
    lists.tournamentList = std::move(tournament.pages);
    return lists;
}

}  // namespace lumi
