/*
 * Checks how the lobby's lists are made from specs, settings and page templates. buildCards turns
 * specs into one map of cards per kind of game, chooseIds picks the ids and the page style from an
 * override, an experiment or the settings, and cutPages deals the cards out into pages. build
 * gives the finished lists with their maps and errors. Most tests are tables of rows over fresh
 * input from demo(), and the small helpers reduce pages to plain ids and type names so that a row
 * can state its result directly.
 */
#include "lobby/util/LobbyListBuild.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/value/Array.h"
#include "platform/value/Object.h"
#include "platform/value/TypedVector.h"
#include "server/dataModel/LobbyData.h"
#include "server/dataModel/spec/GameSettings.h"
#include "slots/dataModel/spec/SlotMachineSpec.h"

using namespace lumi;

namespace {

// Wraps plain numbers in the dynamic array form that experiment entries use; idArray unwraps the
// same array for settings fields that hold an array reference.
Value ids(std::vector<int> list) {
    std::vector<Value> values;
    for (int id : list) values.emplace_back(id);
    return Value(Array::make(std::move(values)));
}

Ref<Array> idArray(std::vector<int> list) { return ids(std::move(list)).asArray(); }

// A plain machine with level 1, so any other level on its card must come from the featured rule or
// from the test itself. The space in the default theme matters, since cards drop it.
std::shared_ptr<SlotMachineSpec> machine(int id, std::string theme = "Gold Rush") {
    auto spec = std::make_shared<SlotMachineSpec>();
    spec->setId(id);
    spec->setTheme(theme);
    spec->minLevel = 1;
    return spec;
}

// The flag is the only thing that makes it a tournament machine; the id and the theme play no part
// in choosing the map.
std::shared_ptr<SlotMachineSpec> tournamentMachine(int id) {
    auto spec = machine(id, "Cup");
    spec->tournament = true;
    return spec;
}

// "Talls" of three slots, "Tournament" of two.
Value pagesWith(std::vector<std::string> types) {
    auto pages = Object::make();
    for (const auto& type : types) {
        // Only the number of entries sets the page size. Names other than "Tournament" and
        // "Shorts" get three, so "Featured" has three slots: one for the machine and two for
        // promotions.
        const std::size_t slots = type == "Tournament" ? 2 : type == "Shorts" ? 4 : 3;
        std::vector<Value> kinds(slots, Value(type == "Talls" ? "Tall" : "Short"));
        pages->set(type, Value(Array::make(std::move(kinds))));
    }
    return Value(pages);
}

Value allPages() { return pagesWith({"Featured", "Talls", "Shorts", "Tournament"}); }

// Gives -1 for an empty slot, while a promotion card reads as 0. A featured page without a machine
// is therefore {-1, 0, 0}, and one with machine 101 is {101, 0, 0}.
std::vector<int> specIdsOf(const LobbyPageData& page) {
    std::vector<int> out;
    for (const auto& card : page.specs) out.push_back(card ? card->specId : -1);
    return out;
}

// Keeps the pages apart rather than joining their ids, so a wrong cut shows even when the order of
// the ids is right.
std::vector<std::vector<int>> pageIds(const std::vector<std::shared_ptr<LobbyPageData>>& list) {
    std::vector<std::vector<int>> out;
    for (const auto& page : list) out.push_back(specIdsOf(*page));
    return out;
}

std::vector<std::string> pageTypes(const std::vector<std::shared_ptr<LobbyPageData>>& list) {
    std::vector<std::string> out;
    for (const auto& page : list) out.push_back(page->_type);
    return out;
}

// Machines 100..107, 102 meant for a later client, 110 and 111 tournament machines; main
// list 100, 101, 102; tournament list 110.
LobbyListInputs demo() {
    LobbyListInputs in;
    for (int id = 100; id <= 107; ++id) in.slotSpecs.push_back(machine(id));
    // Ids start at 100, so index 2 is machine 102. The cast is needed because the list's element
    // type does not offer the version setter. With the client at 1.12.33 below, the machine is one
    // step too new.
    std::static_pointer_cast<SlotMachineSpec>(in.slotSpecs[2])->setMinimumClientVersion("1.12.34");
    in.slotSpecs.push_back(tournamentMachine(110));
    in.slotSpecs.push_back(tournamentMachine(111));
    auto settings = std::make_shared<GameSettings>();
    // Machine 101 is both featured and in the main list, so by default it appears on two pages.
    settings->featureLobbySpecId = 101;
    settings->slotsLobbySpecIds = idArray({100, 101, 102});
    settings->slotsLobbySlotsTournamentSpecIds = idArray({110});
    in.settings = settings;
    in.pages = allPages();
    in.appVersion = "1.12.33";
    return in;
}

// The inputs hold their settings as const, and this gives a writable pointer to the same object.
// That is sound because demo() creates it as non-const. It must not be used on inputs without
// settings, since the callers dereference the result at once.
std::shared_ptr<GameSettings> settingsOf(LobbyListInputs& in) {
    return std::const_pointer_cast<GameSettings>(in.settings);
}

// Builds the lobby data that takes the place of the settings. Leaving out the style gives pages of
// type "Talls"; a featured id of 0 means none. The name is legal C++, as "override" is a keyword
// only after a member function's declarator.
std::shared_ptr<LobbyData> override(int featured, std::vector<int32_t> slots, std::vector<int32_t> tournaments,
                                    std::optional<std::string> style = std::nullopt) {
    auto data = std::make_shared<LobbyData>();
    data->featuredID = featured;
    data->slotIDs = std::move(slots);
    data->tournamentIDs = std::move(tournaments);
    data->style = std::move(style);
    return data;
}

}  // namespace

// Machine 8 is passed as the featured id. Its own level of 30 must give way to the featured level,
// while machine 7 keeps its 12 in both rounds.
TEST(LobbyListBuildTest, a_slot_machine_card_copies_the_spec_and_only_the_featured_one_takes_the_featured_level) {
    LobbyListInputs in;
    auto plain = machine(7, "Gold Rush");
    plain->minLevel = 12;
    plain->keywords = "gold, mine";
    plain->hasMysteryJackpot = true;
    plain->hasProgressives = true;
    plain->highLimit = true;
    plain->progressives = {std::make_shared<ProgressiveTierSpec>()};
    auto named = machine(8, "Star Fall");
    named->themeName = "Falling Stars";
    named->minLevel = 30;
    in.slotSpecs = {plain, named};

    for (int featuredLevel : {5, 9}) {
        SCOPED_TRACE(featuredLevel);
        // The first round runs without settings, which shows that 5 is the fallback; the second
        // supplies settings with 9.
        if (featuredLevel != 5) {
            auto settings = std::make_shared<GameSettings>();
            settings->slotsFeaturedGameMinLevel = featuredLevel;
            in.settings = settings;
        }
        const LobbyCardMaps maps = LobbyListBuild::buildCards(in, 8);
        ASSERT_EQ(maps.slots.size(), 2u);
        const auto& card = *maps.slots.at(7);
        EXPECT_EQ(card._type, "Slots");
        EXPECT_EQ(card.specId, 7);
        EXPECT_EQ(card.themeId, 7);
        // The spec has no theme name, so the card falls back on the theme as written, while its
        // theme key loses the space: "Gold Rush" becomes "GoldRush". Machine 8 has a name of its
        // own, so there the two differ in more than spaces.
        EXPECT_EQ(card.themeName, "Gold Rush");
        EXPECT_EQ(card.theme, "GoldRush");
        EXPECT_EQ(card.minLevel, 12);
        EXPECT_EQ(card.lobbyIcon, "");
        EXPECT_TRUE(card.hasMysteryJackpot);
        EXPECT_TRUE(card.hasProgressives);
        // The tiers are held by shared pointer, so equality here means that the card refers to the
        // spec's own tier objects and not to copies.
        EXPECT_EQ(card.progressives, plain->progressives);
        EXPECT_TRUE(card.highLimit);
        EXPECT_EQ(card.desc, "gold, mine");
        EXPECT_FALSE(card.locked);
        EXPECT_FALSE(card.featuredGame);
        EXPECT_FALSE(card.tournament);

        const auto& featured = *maps.slots.at(8);
        EXPECT_EQ(featured.themeName, "Falling Stars");
        EXPECT_EQ(featured.theme, "StarFall");
        EXPECT_EQ(featured.desc, "");
        EXPECT_TRUE(featured.featuredGame);
        EXPECT_EQ(featured.minLevel, featuredLevel);
    }
}

// The amounts and counts are all different, so a field copied into the wrong place would show. Two
// names change on the way: the spec's closing seconds become "close" and its minimum entrants
// become "minPlayers".
TEST(LobbyListBuildTest, a_tournament_machine_card_carries_its_tournament_and_sits_in_the_tournament_map_only) {
    LobbyListInputs in;
    auto spec = tournamentMachine(110);
    spec->tournamentBuyIn = 5000;
    spec->tournamentStartingCredits = 100000;
    spec->tournamentDuration = 300;
    spec->tournamentCloseSeconds = 30;
    spec->tournamentPrizePool = {50000, 20000, 10000};
    spec->maxPlayers = 8;
    spec->tournamentMinEntrants = 3;
    spec->tournamentNumberOfSpins = 40;
    in.slotSpecs = {spec};
    // Passing 0 as the featured id leaves no machine featured.
    const LobbyCardMaps maps = LobbyListBuild::buildCards(in, 0);
    EXPECT_TRUE(maps.slots.empty());
    ASSERT_EQ(maps.slotsTournaments.size(), 1u);
    const auto& card = *maps.slotsTournaments.at(110);
    EXPECT_EQ(card._type, "SlotsTournament");
    ASSERT_TRUE(card.tournament);
    const auto& t = *card.tournament;
    EXPECT_EQ(t.buyIn, 5000);
    EXPECT_EQ(t.startingCredits, 100000);
    EXPECT_EQ(t.duration, 300);
    EXPECT_EQ(t.close, 30);
    EXPECT_EQ(t.prizePool, (std::vector<double>{50000, 20000, 10000}));
    EXPECT_EQ(t.maxPlayers, 8);
    EXPECT_EQ(t.minPlayers, 3);
    EXPECT_EQ(t.numberOfSpins, 40);
}

// Fills one table spec completely and leaves the other with little more than an id and a theme, so
// both the copying and the defaults are checked.
TEST(LobbyListBuildTest, video_poker_and_blackjack_cards_come_from_every_spec_with_the_table_fields) {
    LobbyListInputs in;
    VideoPokerSpecInfo poker;
    poker.id = 300;
    poker.theme = "Jacks or Better";
    TableSpecInfo named;
    named.id = 400;
    named.theme = "High Roller Room";
    named.themeName = "High Rollers";
    named.minLevel = 10;
    named.minBet = 100;
    named.maxBet = 10000;
    named.numberOfDecks = 2;
    named.tournament = true;
    TableSpecInfo plain;
    plain.id = 401;
    plain.theme = "Classic";
    in.videoPokerSpecs = {poker};
    in.tableSpecs = {named, plain};
    const LobbyCardMaps maps = LobbyListBuild::buildCards(in, 0);

    const auto& p = *maps.videoPoker.at(300);
    EXPECT_EQ(p._type, "VideoPoker");
    EXPECT_EQ(p.specId, 300);
    EXPECT_EQ(p.themeName, "Jacks or Better");
    EXPECT_EQ(p.theme, "JacksorBetter");
    // The test gives the poker spec no level, and the card still asks for level 5. A blackjack
    // table without a level gets 0 instead.
    EXPECT_EQ(p.minLevel, 5);
    EXPECT_FALSE(p.locked);

    const auto& b = *maps.blackjack.at(400);
    EXPECT_EQ(b._type, "Blackjack");
    EXPECT_EQ(b.themeName, "High Rollers");
    EXPECT_EQ(b.theme, "HighRollerRoom");
    EXPECT_EQ(b.minLevel, 10);
    EXPECT_EQ(b.minBet, 100);
    EXPECT_EQ(b.maxBet, 10000);
    EXPECT_EQ(b.numberOfDecks, 2);
    // A blackjack tournament stays in the blackjack map and carries only a flag, unlike a slot
    // tournament, which moves to a map of its own.
    EXPECT_TRUE(b.isTournament);
    const auto& d = *maps.blackjack.at(401);
    EXPECT_EQ(d.themeName, "Classic");
    // Fields left unset on the spec give level 0, bets from 5 to 500 and 6 decks.
    EXPECT_EQ(d.minLevel, 0);
    EXPECT_EQ(d.minBet, 5);
    EXPECT_EQ(d.maxBet, 500);
    EXPECT_EQ(d.numberOfDecks, 6);
    EXPECT_FALSE(d.isTournament);
    EXPECT_FALSE(d.locked);
}

// Ids 1 to 3 lie in two neighbouring maps, so the winner reveals the order of the search: slots,
// video poker, blackjack, slot tournaments. Id 4 is in the last map only and id 5 in none.
TEST(LobbyListBuildTest, the_first_map_holding_an_id_routes_it) {
    LobbyCardMaps maps;
    auto card = [](int id) {
        auto c = std::make_shared<LobbyCardData>();
        c->specId = id;
        return c;
    };
    maps.slots[1] = card(1);
    maps.videoPoker[1] = card(1);
    maps.videoPoker[2] = card(2);
    maps.blackjack[2] = card(2);
    maps.blackjack[3] = card(3);
    maps.slotsTournaments[3] = card(3);
    maps.slotsTournaments[4] = card(4);
    using R = LobbyCardMaps::Route;
    const std::vector<std::pair<int, R>> rows = {
        {1, R::Slots}, {2, R::VideoPoker}, {3, R::Blackjack}, {4, R::SlotsTournament}, {5, R::None}};
    for (const auto& [id, route] : rows) {
        SCOPED_TRACE(id);
        EXPECT_EQ(maps.routeOf(id), route);
        // A card must be found exactly when there is a route, or a launch could pick a route and
        // then have no card.
        EXPECT_EQ(maps.cardOf(id) != nullptr, route != R::None);
    }
    // Both maps hold a card with this id, so only comparing the pointers tells which one was
    // returned.
    EXPECT_EQ(maps.cardOf(1), maps.slots.at(1));
    EXPECT_EQ(maps.cardOf(3), maps.blackjack.at(3));
}

// The order of precedence is override, then experiment, then settings. An override wins as a
// whole: its empty lists and its featured id of 0 stand, and nothing is filled in from the
// settings or the experiments.
TEST(LobbyListBuildTest, ids_come_from_the_override_alone_else_from_the_settings_through_the_experiments) {
    // Entries are keyed by the player's complete tag, variant included. A tag with a known name
    // but an unknown variant, such as v9, finds no entry and leaves the settings' ids in place.
    auto experiments = Object::make();
    experiments->set("exp.slots_lobby.v2", ids({105, 104}));
    experiments->set("exp.slots_lobby_slots_tournament.x", ids({111, 110}));
    // The featured id has a map of its own but is looked up by the same lobby tag, so v2 changes
    // both the main list and the featured machine, from 101 to 106.
    auto featured = Object::make();
    featured->set("exp.slots_lobby.v2", Value(106));

    struct Row {
        const char* name;
        std::vector<std::string> tags;
        std::shared_ptr<LobbyData> lobbyData;
        bool withExperiments;
        int featured;
        std::vector<int32_t> main;
        std::vector<int32_t> tournament;
        std::string style;
    };
    // The dot after the experiment's name is part of the match. Without it the tournament tag,
    // which begins with the same letters, would also count as a main-list experiment, and
    // "slots_lobbyv2" would pass for a variant.
    const std::vector<Row> rows = {
        {"settings", {}, nullptr, true, 101, {100, 101, 102}, {110}, "Talls"},
        {"main experiment", {"exp.slots_lobby.v2"}, nullptr, true, 106, {105, 104}, {110}, "Talls"},
        {"variant without entry", {"exp.slots_lobby.v9"}, nullptr, true, 101, {100, 101, 102}, {110}, "Talls"},
        {"tournament experiment leaves the main list",
         {"exp.slots_lobby_slots_tournament.x"}, nullptr, true, 101, {100, 101, 102}, {111, 110}, "Talls"},
        {"tag without the dot after the name", {"exp.slots_lobbyv2"}, nullptr, true, 101, {100, 101, 102}, {110}, "Talls"},
        {"no experiment maps", {"exp.slots_lobby.v2"}, nullptr, false, 101, {100, 101, 102}, {110}, "Talls"},
        {"override", {"exp.slots_lobby.v2"}, override(103, {103, 100}, {111}, "Shorts"), true, 103, {103, 100}, {111}, "Shorts"},
        {"override with empty lists and no style", {"exp.slots_lobby.v2"}, override(0, {}, {}), true, 0, {}, {}, "Talls"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Fresh inputs per row keep the experiment maps written below from reaching the next row.
        LobbyListInputs in = demo();
        in.tags = row.tags;
        in.lobbyData = row.lobbyData;
        if (row.withExperiments) {
            settingsOf(in)->slotsLobbySpecExperiments = Value(experiments);
            settingsOf(in)->featureLobbySpecExperiments = Value(featured);
        }
        const LobbyListIds chosen = LobbyListBuild::chooseIds(in);
        EXPECT_EQ(chosen.featured, row.featured);
        EXPECT_EQ(chosen.main, row.main);
        EXPECT_EQ(chosen.tournament, row.tournament);
        EXPECT_EQ(chosen.style, row.style);
    }
}

// Absent lists, an experiment entry that is null, absent settings and an override without lists
// must all give empty lists, with no error reported.
TEST(LobbyListBuildTest, missing_id_lists_read_as_empty) {
    LobbyListInputs in = demo();
    settingsOf(in)->slotsLobbySpecIds = nullptr;
    settingsOf(in)->slotsLobbySlotsTournamentSpecIds = nullptr;
    // An experiment entry that is no list.
    auto experiments = Object::make();
    experiments->set("exp.slots_lobby.v2", Value::null());
    settingsOf(in)->slotsLobbySpecExperiments = Value(experiments);
    // The first pass has no tag and reads the null settings list; the second finds the
    // experiment's null entry.
    for (const auto& tags : {std::vector<std::string>{}, std::vector<std::string>{"exp.slots_lobby.v2"}}) {
        in.tags = tags;
        const LobbyListIds chosen = LobbyListBuild::chooseIds(in);
        EXPECT_TRUE(chosen.main.empty());
        EXPECT_TRUE(chosen.tournament.empty());
        const LobbyLists lists = LobbyListBuild::build(in);
        // Machine 101 is still featured, so the main list keeps its first page even with no ids to
        // list.
        EXPECT_EQ(pageTypes(lists.mainList), std::vector<std::string>{"Featured"});
        EXPECT_TRUE(lists.tournamentList.empty());
        EXPECT_TRUE(lists.errors.empty());
    }
    // No settings at all: nothing featured, nothing listed.
    in.settings = nullptr;
    // Without settings the featured id is 0, which stands for no machine.
    const LobbyListIds none = LobbyListBuild::chooseIds(in);
    EXPECT_EQ(none.featured, 0);
    EXPECT_TRUE(none.main.empty());
    // An override without lists keeps the settings out all the same.
    in = demo();
    in.lobbyData = std::make_shared<LobbyData>();
    const LobbyListIds overridden = LobbyListBuild::chooseIds(in);
    EXPECT_TRUE(overridden.main.empty());
    EXPECT_TRUE(overridden.tournament.empty());
}

// Order and duplicates are kept as given, so {100, 101, 100} stays three entries long.
TEST(LobbyListBuildTest, an_id_list_is_read_from_a_list_or_a_typed_vector_and_anything_else_is_none) {
    auto vector = TypedVector::make(TypedVector::ElementType::Int);
    vector->ints() = {110, 100};
    auto one = TypedVector::make(TypedVector::ElementType::Int);
    one->ints() = {7};
    // Elements are converted one by one: the text "102" and the floating 103.0 become 102 and 103.
    // A bare number is not taken for a list of one, so Value(101) gives nothing.
    const std::vector<std::pair<Value, std::vector<int32_t>>> rows = {
        {ids({100, 101, 100}), {100, 101, 100}},
        {Value(vector), {110, 100}},
        {Value(one), {7}},
        {Value(Array::make({Value("102"), Value(103.0)})), {102, 103}},
        {Value(Array::make()), {}},
        {Value::null(), {}},
        {Value(), {}},
        {Value(101), {}},
        {Value(Object::make()), {}},
    };
    // The index is printed on a failure, as these rows have no names.
    for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(LobbyListBuild::idsOf(rows[i].first), rows[i].second) << i;
}

// Ids without a card drop out before the cut, so they leave no gap: {1, 42, 2, 0, 3, 4} becomes 1,
// 2, 3, 4 and then the pages {1, 2, 3} and {4}. The last page is not padded, and no cards means no
// pages rather than one empty page.
TEST(LobbyListBuildTest, cards_are_cut_into_pages_of_the_types_slot_count) {
    // Cards 1 to 9 exist; 0, 42 and 43 in the rows stand for ids that have none.
    LobbyCardMaps::CardMap cards;
    for (int id = 1; id <= 9; ++id) {
        auto card = std::make_shared<LobbyCardData>();
        card->specId = id;
        cards[id] = card;
    }
    struct Row {
        const char* name;
        std::vector<int32_t> ids;
        const char* type;
        std::vector<std::vector<int>> pages;
    };
    const std::vector<Row> rows = {
        {"seven on three slots", {1, 2, 3, 4, 5, 6, 7}, "Talls", {{1, 2, 3}, {4, 5, 6}, {7}}},
        {"exactly one page", {1, 2, 3}, "Talls", {{1, 2, 3}}},
        {"one more than a page", {1, 2, 3, 4}, "Talls", {{1, 2, 3}, {4}}},
        {"four slots", {1, 2, 3, 4, 5}, "Shorts", {{1, 2, 3, 4}, {5}}},
        {"ids without a card skipped", {1, 42, 2, 0, 3, 4}, "Talls", {{1, 2, 3}, {4}}},
        {"an id twice gives its card twice", {5, 5}, "Talls", {{5, 5}}},
        {"no ids", {}, "Talls", {}},
        {"no cards for the ids", {42, 43}, "Talls", {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const LobbyPageCut cut = LobbyListBuild::cutPages(row.ids, cards, allPages(), row.type);
        // An empty result is no error as long as the page type itself is defined.
        EXPECT_FALSE(cut.error);
        EXPECT_EQ(pageIds(cut.pages), row.pages);
        for (const auto& page : cut.pages) EXPECT_EQ(page->_type, row.type);
    }
    // The ids alone could not show whether the card was copied; here both slots must hold the same
    // pointer.
    const LobbyPageCut twice = LobbyListBuild::cutPages({5, 5}, cards, allPages(), "Talls");
    EXPECT_EQ(twice.pages.at(0)->specs.at(0), twice.pages.at(0)->specs.at(1));
}

// Three ways for a type to be unusable, with one message for them: the name is missing ("Talls"),
// the list has no slots ("Empty"), or the entry is no list at all ("Text").
TEST(LobbyListBuildTest, a_page_type_without_slots_in_pages_is_an_error_and_no_pages) {
    auto pages = Object::make();
    pages->set("Empty", Value(Array::make()));
    pages->set("Text", Value("Tall"));
    // The card for id 1 exists, so the empty result can only come from the page type.
    LobbyCardMaps::CardMap cards{{1, std::make_shared<LobbyCardData>()}};
    for (std::string type : {"Talls", "Empty", "Text"}) {
        SCOPED_TRACE(type);
        const LobbyPageCut cut = LobbyListBuild::cutPages({1}, cards, Value(pages), type);
        EXPECT_TRUE(cut.pages.empty());
        ASSERT_TRUE(cut.error);
        EXPECT_EQ(*cut.error, "Type \"" + type + "\" not defined in \"Pages.json\".");
    }
    // No "Pages" object at all.
    EXPECT_EQ(LobbyListBuild::cutPages({1}, cards, Value::null(), "Talls").error,
              std::optional<std::string>("Type \"Talls\" not defined in \"Pages.json\"."));
}

// Runs the whole build. A list takes cards only from its own map: tournament machine 110 vanishes
// from a main list, and plain machine 100 from a tournament list.
TEST(LobbyListBuildTest, the_main_list_is_the_featured_page_then_the_styles_pages_and_the_tournament_list_follows) {
    struct Row {
        const char* name;
        std::shared_ptr<LobbyData> lobbyData;
        std::vector<std::string> types;
        std::vector<std::vector<int>> main;
        std::vector<std::vector<int>> tournament;
    };
    // In the second row seven ids on three slots make pages of 3, 3 and 1 after the featured page.
    // If the featured id has no slot card, because it is unknown, hidden or a tournament machine,
    // the page is still made with its first slot empty and the two promotions in place.
    const std::vector<Row> rows = {
        // 102 is meant for a later client: no card anywhere.
        {"settings", nullptr, {"Featured", "Talls"}, {{101, 0, 0}, {100, 101}}, {{110}}},
        {"seven on a three-slot style",
         override(100, {100, 101, 103, 104, 105, 106, 107}, {111, 110, 100}, "Talls"),
         {"Featured", "Talls", "Talls", "Talls"},
         {{100, 0, 0}, {100, 101, 103}, {104, 105, 106}, {107}},
         {{111, 110}}},
        {"a tournament machine in the main list and featured",
         override(110, {110, 100}, {}, "Shorts"), {"Featured", "Shorts"}, {{-1, 0, 0}, {100}}, {}},
        {"featured without a spec, no main ids", override(999, {}, {110}), {"Featured"}, {{-1, 0, 0}}, {{110}}},
        {"hidden machine featured", override(102, {102, 103}, {}), {"Featured", "Talls"}, {{-1, 0, 0}, {103}}, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        LobbyListInputs in = demo();
        in.lobbyData = row.lobbyData;
        const LobbyLists lists = LobbyListBuild::build(in);
        EXPECT_TRUE(lists.errors.empty());
        EXPECT_EQ(pageTypes(lists.mainList), row.types);
        EXPECT_EQ(pageIds(lists.mainList), row.main);
        EXPECT_EQ(pageIds(lists.tournamentList), row.tournament);
        for (const auto& page : lists.tournamentList) EXPECT_EQ(page->_type, "Tournament");
        // Every row expects the featured page first, so index 0 is valid. The size is asserted
        // before slots 1 and 2 are read, because indexing past the end would be undefined.
        const auto& promotions = lists.mainList.at(0)->specs;
        ASSERT_EQ(promotions.size(), 3u);
        for (std::size_t slot : {1u, 2u}) {
            ASSERT_TRUE(promotions[slot]);
            EXPECT_EQ(promotions[slot]->_type, "PersistentPromotion");
            ASSERT_TRUE(promotions[slot]->onSelection);
            // Selecting a promotion must be callable without arguments; it returns undefined.
            EXPECT_TRUE(promotions[slot]->onSelection->call({}).isUndefined());
        }
    }
}

// The main list is 100, 101, 102 with 102 hidden, so the featured 101 sits second on the page
// after. Both places share one card, which is why the featured level 8 also shows in the ordinary
// list, while machine 100 keeps its level 1.
TEST(LobbyListBuildTest, the_featured_machine_listed_again_is_one_record_on_both_pages_with_the_featured_level) {
    LobbyListInputs in = demo();
    settingsOf(in)->slotsFeaturedGameMinLevel = 8;
    const LobbyLists lists = LobbyListBuild::build(in);
    ASSERT_EQ(lists.mainList.size(), 2u);
    const auto& featured = lists.mainList[0]->specs[0];
    const auto& listed = lists.mainList[1]->specs[1];
    ASSERT_TRUE(featured);
    // Compares pointers, not contents: a copy with equal fields would fail.
    EXPECT_EQ(featured, listed);
    EXPECT_TRUE(featured->featuredGame);
    EXPECT_EQ(featured->minLevel, 8);
    EXPECT_EQ(lists.mainList[1]->specs[0]->minLevel, 1);
    EXPECT_EQ(lists.featuredId, 101);
}

// Machine 102 needs 1.12.34. Versions are compared number by number from the left: 1.11.99 is too
// old although 99 exceeds 34, and 1.13.0 is new enough although 0 is less than 34. The exact
// version 1.12.34 is accepted.
TEST(LobbyListBuildTest, a_machine_above_the_client_version_gets_no_card_and_no_route) {
    LobbyListInputs in = demo();
    for (const char* version : {"1.12.33", "1.11.99", "0.99.999"}) {
        SCOPED_TRACE(version);
        in.appVersion = version;
        const LobbyLists lists = LobbyListBuild::build(in);
        EXPECT_EQ(lists.maps.routeOf(102), LobbyCardMaps::Route::None);
        // Machine 101 has no such limit and stays routable, so the old version hides just the one
        // machine.
        EXPECT_EQ(lists.maps.routeOf(101), LobbyCardMaps::Route::Slots);
    }
    for (const char* version : {"1.12.34", "1.13.0", "2.0.0"}) {
        SCOPED_TRACE(version);
        in.appVersion = version;
        EXPECT_EQ(LobbyListBuild::build(in).maps.routeOf(102), LobbyCardMaps::Route::Slots);
    }
}

// An unknown style is reported and then "Talls" is tried in its place. If that is missing too, the
// main list stays empty, featured page included; a missing "Featured" empties it as well. The
// tournament list depends only on its own type.
TEST(LobbyListBuildTest, a_page_type_the_bundle_lacks_is_reported_and_only_its_list_is_left_empty) {
    struct Row {
        const char* name;
        std::optional<std::string> style;
        std::vector<std::string> pages;
        std::vector<std::string> errors;
        std::vector<std::string> mainTypes;
        std::size_t tournamentPages;
    };
    // The errors are compared in order. In the last row "Featured" is missing too but is not
    // reported: the failure of "Talls" has already ended the main list.
    const std::vector<Row> rows = {
        {"unknown style falls back on Talls", "Wides", {"Featured", "Talls", "Tournament"},
         {"Type \"Wides\" not defined in \"Pages.json\"."}, {"Featured", "Talls"}, 1},
        {"unknown style and no Talls", "Wides", {"Featured", "Tournament"},
         {"Type \"Wides\" not defined in \"Pages.json\".", "Type \"Talls\" not defined in \"Pages.json\"."}, {}, 1},
        {"no Talls", std::nullopt, {"Featured", "Tournament"},
         {"Type \"Talls\" not defined in \"Pages.json\"."}, {}, 1},
        {"no Featured", std::nullopt, {"Talls", "Tournament"},
         {"Type \"Featured\" not defined in \"Pages.json\"."}, {}, 1},
        {"no Tournament", std::nullopt, {"Featured", "Talls"},
         {"Type \"Tournament\" not defined in \"Pages.json\"."}, {"Featured", "Talls"}, 0},
        {"no Pages at all", std::nullopt, {},
         {"Type \"Talls\" not defined in \"Pages.json\".", "Type \"Tournament\" not defined in \"Pages.json\"."}, {}, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        LobbyListInputs in = demo();
        in.lobbyData = override(100, {100, 101}, {110}, row.style);
        // Replaces the full set of page types from demo() with just those the row names.
        in.pages = pagesWith(row.pages);
        const LobbyLists lists = LobbyListBuild::build(in);
        EXPECT_EQ(lists.errors, row.errors);
        EXPECT_EQ(pageTypes(lists.mainList), row.mainTypes);
        EXPECT_EQ(lists.tournamentList.size(), row.tournamentPages);
        // The style is checked only where a main list was built. For "Wides" it must name the type
        // really used, "Talls", and not the one asked for.
        if (!row.mainTypes.empty()) {
            EXPECT_EQ(lists.style, "Talls");
        }
    }
}
