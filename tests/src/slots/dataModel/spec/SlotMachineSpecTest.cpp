/*
 * Maps short JSON texts to machine specs and checks what comes of them: defaults, number
 * conversion, theme and class names, paylines, reels, symbols and lobby visibility. Most tests go
 * from text through the fixture's mapping to fields and getters, while a few fill a spec by its
 * setters. Reels need a second step, since the mapped provider's strips become reels when
 * makeReels() is called. Paylines are checked as they are set, so a bad list appears as an Error
 * from the mapping, or as a trace line when the spec store does the loading.
 */
#include "slots/dataModel/spec/SlotMachineSpec.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/error/Error.h"
#include "slots/dataModel/slots/DesignedReelSet.h"
#include "src/server/support/SpecStoreFixture.h"
#include "src/slots/support/SlotsSpecMapping.h"

namespace lumi {
namespace {

using testing::SlotsSpecMapping;

class SlotMachineSpecTest : public ::testing::Test {
protected:
    // Gives the error's text, or "(accepted)" when the mapping succeeds, so that a table row can
    // state either result as one string.
    std::string refusal(std::string_view text) {
        try {
            mapping.spec(text);
        } catch (const Error& e) {
            return e.what();
        }
        return "(accepted)";
    }

    SlotsSpecMapping mapping;
};

TEST_F(SlotMachineSpecTest, a_spec_the_data_says_little_about_holds_the_defaults) {
    const auto spec = mapping.spec(R"({"id": 42})");
    ASSERT_TRUE(spec);
    EXPECT_EQ(spec->anticipationType, "scatter");
    EXPECT_EQ(spec->currency, "CHIPS");
    EXPECT_EQ(spec->winCelebrationDelay, 0.5);
    EXPECT_EQ(spec->betMultiplier, 1);
    EXPECT_EQ(spec->highlightColor, 0xFFFFFFu);
    EXPECT_TRUE(spec->drawBoxes);
    EXPECT_TRUE(spec->usePayoutFrame);
    EXPECT_TRUE(spec->includeSideBar);
    EXPECT_EQ(spec->tournamentMinEntrants, 1);
    EXPECT_EQ(spec->maxPlayers, 1);
    EXPECT_EQ(spec->bigWinThresholdHugeX, 0);
    EXPECT_EQ(spec->bigWinThreshold, 0);
    EXPECT_EQ(spec->windowHeight, 0);
    EXPECT_FALSE(spec->hasProgressives);
    EXPECT_FALSE(spec->tournament);
    // An unset amount is NaN, which tells it apart from a real 0. NaN equals nothing, not even
    // itself, so code must test it with isnan and not with ==.
    for (double unset : {spec->minProgressiveBet, spec->tournamentBuyIn, spec->tournamentStartingCredits})
        EXPECT_TRUE(std::isnan(unset));
    EXPECT_EQ(spec->mainClass(), "view.slots.SlotsTemplateView");
    // With no mainClass in the data the template view above is the default, and that alone makes
    // this true.
    EXPECT_TRUE(spec->isTemplateSlotsSpec());
    EXPECT_EQ(spec->bonusGameClass(), std::nullopt);
    EXPECT_TRUE(spec->scatterAnticipationSymbolNames.empty());
    EXPECT_EQ(spec->paylineCount(), 0);
    EXPECT_EQ(spec->numReels(), 0);
    // Translatable texts by generated keys.
    EXPECT_EQ(SlotMachineSpec::TRANSLATION_BUNDLE_NAME, "Slots");
    EXPECT_EQ(spec->bundleName(), "Slots");
    // The key is the spec's id and the field's name joined by an underscore.
    EXPECT_EQ(spec->generateKey("theme"), "42_theme");
}

TEST_F(SlotMachineSpecTest, numbers_beyond_32_bits_wrap_into_whole_number_fields) {
    // Whole numbers keep their low 32 bits after the fraction is cut off. 4294967301 is 2^32 + 5
    // and gives 5, and -2147483649 + 2^32 gives 2147483647. 1e300 is a multiple of 2^32 and so
    // gives 0.
    const auto spec = mapping.spec(R"({"windowHeight": 4294967301, "tournamentDuration": 1e300,
        "freeSpinEntryDelay": -2147483649, "minLevel": 7.9, "maxPlayers": "NaN", "highlightColor": -1,
        "scatterSymbolReels": [4294967296, 2.9, -1],
        "reels": {"_type": "x.GeneratedReelSet", "reelSymbols": {"A": [4294967298]}}})");
    EXPECT_EQ(spec->windowHeight, 5);
    EXPECT_EQ(spec->tournamentDuration, 0);
    EXPECT_EQ(spec->freeSpinEntryDelay, 2147483647);
    EXPECT_EQ(spec->minLevel, 7);
    EXPECT_EQ(spec->maxPlayers, 1) << "no number: the default stays";
    // The colour field is unsigned, so -1 becomes all 32 bits set.
    EXPECT_EQ(spec->highlightColor, 0xFFFFFFFFu);
    EXPECT_EQ(spec->scatterSymbolReels, (std::vector<int32_t>{0, 2, -1}));
    // The strip is built only here. The count 4294967298 is 2^32 + 2, so the reel gets two "A"
    // entries and not billions.
    spec->makeReels();
    ASSERT_EQ(spec->numReels(), 1);
    EXPECT_EQ(spec->reelData[0][0]->symbols(), (std::vector<std::string>{"A", "A"}));
}

TEST_F(SlotMachineSpecTest, the_theme_loses_its_blanks_and_gives_its_name_unless_the_data_names_it) {
    struct Row {
        const char* data;
        const char* theme;
        const char* themeName;
    };
    // The two names come out the same whichever key the data gives first, so setting the theme
    // must not overwrite a name already given. An empty themeName counts as not given. All blanks
    // leave the theme, at the ends and inside, while the derived name keeps the text exactly as
    // sent.
    const Row rows[] = {
        {R"({"theme": "Lucky Star"})", "LuckyStar", "Lucky Star"},
        {R"({"theme": "Lucky Star", "themeName": "Star Nights"})", "LuckyStar", "Star Nights"},
        {R"({"themeName": "Star Nights", "theme": "Lucky Star"})", "LuckyStar", "Star Nights"},
        {R"({"themeName": "", "theme": "Lucky Star"})", "LuckyStar", "Lucky Star"},
        {R"({"theme": " Gold  Rush "})", "GoldRush", " Gold  Rush "},
    };
    for (const Row& row : rows) {
        const auto spec = mapping.spec(row.data);
        EXPECT_EQ(spec->theme(), row.theme) << row.data;
        EXPECT_EQ(spec->themeName, row.themeName) << row.data;
        EXPECT_EQ(spec->getThemeName(), row.themeName) << row.data;
    }
    SlotMachineSpec bare;
    bare.setTheme("Gold Rush");
    // With the name emptied after the theme was set, the getter falls back on the theme, whose
    // blank is already gone.
    bare.themeName.clear();
    EXPECT_EQ(bare.getThemeName(), "GoldRush");
}

TEST_F(SlotMachineSpecTest, screen_class_names_get_the_theme_in_every_placeholder) {
    struct Row {
        const char* data;
        std::optional<std::string> mainClass;
        std::optional<std::string> bonusGameClass;
    };
    // The word inside the braces does not matter: {Theme_2-x} takes the theme just as {theme}
    // does. In {{theme}} the inner pair alone is replaced, so the outer braces stay. An explicit
    // null clears the default main class, whereas a missing key keeps it.
    const Row rows[] = {
        {R"({"theme": "Lucky Star"})", "view.slots.SlotsTemplateView", std::nullopt},
        {R"({"theme": "Lucky Star", "mainClass": "view.slots.{theme}.{Theme_2-x}View",
             "bonusGameClass": "view.bonus.{theme}Pick"})",
         "view.slots.LuckyStar.LuckyStarView", "view.bonus.LuckyStarPick"},
        {R"({"theme": "Lucky Star", "mainClass": "view.slots.PlainView"})", "view.slots.PlainView", std::nullopt},
        // Only braces around letters, digits, "-" and "_" are placeholders.
        {R"({"theme": "Lucky Star", "mainClass": "view.{}.{a b}.{open"})", "view.{}.{a b}.{open", std::nullopt},
        {R"({"theme": "Lucky Star", "mainClass": "view.{{theme}}"})", "view.{LuckyStar}", std::nullopt},
        {R"({"theme": "Lucky Star", "mainClass": null, "bonusGameClass": null})", std::nullopt, std::nullopt},
    };
    for (const Row& row : rows) {
        const auto spec = mapping.spec(row.data);
        EXPECT_EQ(spec->mainClass(), row.mainClass) << row.data;
        EXPECT_EQ(spec->bonusGameClass(), row.bonusGameClass) << row.data;
        // In these rows a spec counts as a template whenever it has a main class, even one of its
        // own such as view.slots.PlainView.
        EXPECT_EQ(spec->isTemplateSlotsSpec(), row.mainClass.has_value()) << row.data;
    }
}

TEST_F(SlotMachineSpecTest, equal_paylines_refuse_the_spec_and_name_the_rows) {
    struct Row {
        const char* paylines;
        const char* outcome;
    };
    // The message holds the payline's entries, not its index. A short payline matches a longer one
    // that starts the same way: [0,0] equals the first two entries of [0,0,1], and the text shows
    // the shorter one in either order.
    const Row rows[] = {
        {"[[0,0,0],[1,1,1],[0,0,0]]", "Duplicate payline: 0,0,0"},
        {"[[2,1,0],[2,1,0]]", "Duplicate payline: 2,1,0"},
        // Each payline is compared with the others over its own length, both ways round.
        {"[[0,0],[0,0,1]]", "Duplicate payline: 0,0"},
        {"[[0,0,1],[0,0]]", "Duplicate payline: 0,0"},
        {"[[0,1,2],[0,1,1],[1,1,2]]", "(accepted)"},
        {"[[0,0,0]]", "(accepted)"},
        {"[]", "(accepted)"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(refusal(std::string(R"({"paylines": )") + row.paylines + "}"), row.outcome) << row.paylines;
}

TEST_F(SlotMachineSpecTest, a_refused_payline_list_leaves_the_stored_one) {
    const auto spec = mapping.spec(R"({"paylines": [[1,1,1],[0,0,0]]})");
    ASSERT_EQ(spec->paylineCount(), 2);
    // The repeat comes last, after two good paylines, so a setter that stored rows while checking
    // them would leave some of these behind.
    EXPECT_THROW(spec->setPaylines({{2, 2, 2}, {0, 1, 2}, {2, 2, 2}}), Error);
    EXPECT_EQ(spec->paylines(), (std::vector<std::vector<int32_t>>{{1, 1, 1}, {0, 0, 0}}));
}

TEST_F(SlotMachineSpecTest, the_spec_store_hears_of_equal_paylines_and_keeps_none_of_them) {
    testing::SpecStoreFixture store;
    // The classes must be registered before initialize(), which needs them to turn "_type" into a
    // SlotMachineSpec.
    registerSlotsClasses(store.registry);
    store.specs.initialize(SlotsSpecMapping::json(R"([{"_type": "x.SlotMachineSpec", "id": 3, "theme": "Gold",
        "paylines": [[0,0,0],[1,1,1],[0,0,0]]}])"));
    bool heard = false;
    // The store does not throw for the bad field. The refusal is looked for in the mapper's trace,
    // in whichever line it appears.
    for (const auto& line : store.mapperTrace.lines) heard = heard || line.find("Duplicate payline: 0,0,0") != std::string::npos;
    EXPECT_TRUE(heard);
    const auto spec = store.specs.getSpecAs<SlotMachineSpec>("SlotMachineSpec", 3);
    ASSERT_TRUE(spec);
    // The spec itself survives with an empty payline list, so code that reads specs from the store
    // cannot assume that paylines exist.
    EXPECT_EQ(spec->paylineCount(), 0);
}

TEST_F(SlotMachineSpecTest, the_reel_count_comes_from_the_provider_until_the_reels_are_made) {
    const auto spec = mapping.spec(R"({"reels": {"_type": "x.y.DesignedReelSet",
        "reelSymbolNames": [["A","B"],["B","A"],["A","A"]]}, "windowHeight": 3})");
    ASSERT_TRUE(spec->reels);
    // The count is right before any reel exists: it comes from the provider's three lists, while
    // reelData is still empty.
    EXPECT_EQ(spec->numReels(), 3);
    EXPECT_TRUE(spec->reelData.empty());
    spec->makeReels();
    ASSERT_EQ(spec->reelData.size(), 1u);
    // Each reel holds the provider's own list.
    const auto strips = spec->reels->getReelSymbols();
    ASSERT_EQ(spec->reelData[0].size(), 3u);
    // Compares pointers, not contents. A reel and the provider share one list, so a change to the
    // strip, such as a shuffle, reaches the provider as well.
    for (std::size_t r = 0; r < 3; ++r) EXPECT_EQ(spec->reelData[0][r]->strip(), (*strips)[r]);
    // Made again, the reels are replaced, not added.
    spec->makeReels();
    EXPECT_EQ(spec->reelData.size(), 1u);
    // Once made, reel set 0 answers, whatever the provider says now.
    auto five = std::make_shared<DesignedReelSet>();
    five->setReelSymbolNames({{"A"}, {"A"}, {"A"}, {"A"}, {"A"}});
    // Replacing the provider does not touch reels already made. The count stays 3 although the new
    // provider has five lists; makeReels() would have to run again to take them over.
    spec->reels = five;
    EXPECT_EQ(spec->numReels(), 3);
    EXPECT_EQ(spec->windowHeight, 3);
}

TEST_F(SlotMachineSpecTest, a_spec_without_a_provider_or_with_an_unknown_one_has_no_reels) {
    // No provider at all, a provider of an unknown class, and a provider without "_type" end the
    // same way: no reels and no error.
    for (const char* data : {R"({"windowHeight": 3})", R"({"reels": {"_type": "x.y.BogusReelSet"}, "windowHeight": 3})",
                             R"({"reels": {"reelSymbolNames": [["A"]]}, "windowHeight": 3})"}) {
        const auto spec = mapping.spec(data);
        ASSERT_TRUE(spec) << data;
        EXPECT_EQ(spec->numReels(), 0) << data;
        // Calling this without a provider is allowed and adds no empty reel set.
        spec->makeReels();
        EXPECT_TRUE(spec->reelData.empty()) << data;
        // The fields after the provider are still read.
        EXPECT_EQ(spec->windowHeight, 3) << data;
    }
}

TEST_F(SlotMachineSpecTest, symbols_are_found_by_name_and_by_id) {
    // Both keys repeat on purpose: "Wild" has the ids 1 and 3, and id 2 belongs to "Scatter" and
    // "Bar".
    const auto spec = mapping.spec(R"({"symbols": [{"id": 1, "name": "Wild"}, {"id": 2, "name": "Scatter"},
        {"id": 3, "name": "Wild"}, {"id": 2, "name": "Bar"}]})");
    ASSERT_EQ(spec->symbols.size(), 4u);
    // By name, a later symbol of the same name wins.
    EXPECT_EQ(spec->getSymbolByName("Wild"), spec->symbols[2]);
    EXPECT_EQ(spec->getSymbolByName("Scatter"), spec->symbols[1]);
    EXPECT_EQ(spec->getSymbolByName(""), nullptr);
    EXPECT_EQ(spec->getSymbolByName("Cherry"), nullptr);
    // By id and by index, the first.
    EXPECT_EQ(spec->getSymbol(2), spec->symbols[1]);
    EXPECT_EQ(spec->getSymbol(9), nullptr);
    // The index of "Wild" is 0, but looking the name up above gave the symbol at 2. With repeated
    // names the two lookups do not lead to the same symbol.
    EXPECT_EQ(spec->getSymbolIndex("Wild"), 0);
    EXPECT_EQ(spec->getSymbolIndex("Bar"), 3);
    EXPECT_EQ(spec->getSymbolIndex("Cherry"), -1);
}

TEST_F(SlotMachineSpecTest, the_lobby_shows_a_machine_unless_the_application_is_older_than_its_minimum) {
    struct Row {
        std::optional<std::string> minimum;
        const char* app;
        bool visible;
    };
    // An empty or missing version on either side hides nothing, since there is nothing to compare.
    // The part count outweighs the numbers: "2.0" has two parts against three in "1.12.34" and is
    // treated as older, so the machine is hidden.
    const Row rows[] = {
        {"1.12.34", "1.12.33", false}, {"1.12.34", "1.12.34", true}, {"1.12.34", "1.12.35", true},
        {"1.12.34", "1.13.0", true},   {"", "1.12.33", true},        {std::nullopt, "1.12.33", true},
        {"1.12.34", "", true},
        // Versions of fewer parts are older, whatever their numbers.
        {"1.12.34", "2.0", false},
    };
    for (const Row& row : rows) {
        SlotMachineSpec spec;
        spec.setMinimumClientVersion(row.minimum);
        EXPECT_EQ(spec.lobbyVisible(row.app), row.visible) << row.minimum.value_or("(none)") << " / " << row.app;
    }
}

}  // namespace
}  // namespace lumi
