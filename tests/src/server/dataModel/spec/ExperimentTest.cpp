/*
 * Checks how experiment tags of the form "exp.name.variant" are searched, removed and turned into
 * values, and how the spec store builds an experiment record. A player's tags are a plain list of
 * strings; the lookups pick a variant out of it by experiment name, and the value lookup then uses
 * that variant to read a dictionary keyed by the full tag. The last case pins the constants, whose
 * text must match the tags exactly.
 */
#include "server/dataModel/spec/Experiment.h"

#include <gtest/gtest.h>

#include "server/util/ActiveExperiments.h"
#include "src/server/support/RecordMapping.h"
#include "src/server/support/SpecStoreFixture.h"

using namespace lumi;
using namespace lumi::testing;

namespace {

// The name "store_layout" begins with "store", which lets the cases below tell a whole-name match
// from a mere prefix match.
const std::vector<std::string> kTags{"exp.store_layout.Grid", "exp.sale_multiplier.v1"};

}  // namespace

TEST(ExperimentTest, the_variant_is_what_follows_the_last_dot_of_the_experiments_tag) {
    EXPECT_EQ(Experiment::getVariant(kTags, "store_layout"), "Grid");
    EXPECT_EQ(Experiment::getVariant(kTags, "sale_multiplier"), "v1");
    EXPECT_EQ(Experiment::getVariant(kTags, "store"), std::nullopt) << "a name is matched up to its dot";
    // The text after the last dot is taken, so a variant that itself holds a dot comes back
    // shortened: "Grid.Side" gives "Side".
    EXPECT_EQ(Experiment::getVariant({"exp.store_layout.Grid.Side"}, "store_layout"), "Side");
    // Without the leading "exp." a tag belongs to no experiment, even if the name matches.
    EXPECT_EQ(Experiment::getVariant({"store_layout.Grid"}, "store_layout"), std::nullopt);
    EXPECT_TRUE(Experiment::hasVariant(kTags, "exp.store_layout.Grid"));
    // This check compares whole tags, including their case, so neither a tag's prefix nor "grid"
    // in place of "Grid" is found.
    EXPECT_FALSE(Experiment::hasVariant(kTags, "exp.store_layout"));
    EXPECT_FALSE(Experiment::hasVariant(kTags, "exp.store_layout.grid"));
}

TEST(ExperimentTest, variant_values_come_from_the_dictionary_or_the_default) {
    // The fallback is 7 and the dictionary's own "default" is 1, so the result shows which of the
    // two was used.
    const Value dict = RecordMapping::json(R"({"exp.sale_multiplier.v1": 2, "exp.store_layout.Grid": null, "default": 1})");
    const Value fallback(7);
    struct Row {
        std::vector<std::string> tags;
        const char* experiment;
        Value dictionary;
        Value expected;
    };
    // The value is read under "exp.", the name and the variant: tag "exp.sale_multiplier.v1" finds
    // 2. A null stored under the tag is returned as null and does not give way to the fallback.
    // The dictionary's "default" member is not consulted. For "exp.sale_multiplier.x.v1" the
    // variant is "v1", so the shortened key is missing and the fallback is used; an empty variant
    // falls back even though its key is present.
    const Row rows[] = {
        {kTags, "sale_multiplier", dict, Value(2)},
        {kTags, "store_layout", dict, Value::null()},
        {kTags, "sale_multiplier", RecordMapping::json(R"({"default": 1})"), fallback},
        {kTags, "sale_multiplier", Value::null(), fallback},
        {kTags, "hourly_bonus", dict, fallback},
        {{"exp.sale_multiplier.x.v1"}, "sale_multiplier", RecordMapping::json(R"({"exp.sale_multiplier.x.v1": 3})"),
         fallback},
        {{"exp.sale_multiplier."}, "sale_multiplier", RecordMapping::json(R"({"exp.sale_multiplier.": 3})"), fallback},
        {{"sale_multiplier.v1"}, "sale_multiplier", dict, fallback},
    };
    for (const Row& row : rows) {
        const Value got = ActiveExperiments::getVariantValue(row.tags, row.experiment, row.dictionary, fallback);
        // Comparing the values themselves keeps a stored null apart from the fallback, and the
        // message names the row that failed.
        EXPECT_TRUE(got.sameAs(row.expected)) << row.experiment << " " << (row.tags.empty() ? "" : row.tags[0]);
    }
}

TEST(ExperimentTest, removing_an_experiment_keeps_experiments_that_only_share_its_start) {
    std::vector<std::string> tags{"exp.store_layout.Grid", "exp.store.v1", "exp.store.v2", "other"};
    // Both tags of "store" go in one call, while "store_layout" stays because the name has to be
    // followed by a dot.
    EXPECT_TRUE(Experiment::removeVariant(tags, "store"));
    EXPECT_EQ(tags, (std::vector<std::string>{"exp.store_layout.Grid", "other"}));
    // The result tells whether anything was removed, so a second call on the same list gives
    // false.
    EXPECT_FALSE(Experiment::removeVariant(tags, "store"));
}

TEST(ExperimentTest, the_spec_store_builds_experiments_with_their_tag_prefix) {
    SpecStoreFixture fixture;
    fixture.specs.initialize(SpecStoreFixture::json(
        R"([{"_type": "com.vantrelgames.data.Experiment", "id": 3, "name": "store_layout", "variants": ["Grid", "Stacked"]}])"));
    auto experiment = fixture.specs.getSpecAs<Experiment>("Experiment", 3);
    ASSERT_TRUE(experiment);
    EXPECT_EQ(experiment->name(), "store_layout");
    // The prefix is not in the data; it is "exp." joined to the name, without a closing dot.
    EXPECT_EQ(experiment->tagPrefix(), "exp.store_layout");
    EXPECT_EQ(experiment->variants(), (std::vector<std::string>{"Grid", "Stacked"}));
}

TEST(ExperimentTest, the_known_experiments_and_tags_are_constants) {
    // These are bare names, as the variant lookups expect them, without "exp." or a variant. Some
    // texts differ in shape from their constant: SLOTS_LOBBY_VIDEO_POKER is
    // "slots_lobby_videopoker", with no underscore inside the last word.
    const std::pair<std::string_view, const char*> names[] = {
        {ActiveExperiments::PACKAGE_BASE_AMOUNTS, "package_base_amounts"},
        {ActiveExperiments::SALE_MULTIPLIER, "sale_multiplier"},
        {ActiveExperiments::SLOTS_LOBBY, "slots_lobby"},
        {ActiveExperiments::SLOTS_LOBBY_HIGHLIMIT, "slots_lobby_highlimit"},
        {ActiveExperiments::SLOTS_LOBBY_VIDEO_POKER, "slots_lobby_videopoker"},
        {ActiveExperiments::SLOTS_LOBBY_BLACKJACK, "slots_lobby_blackjack"},
        {ActiveExperiments::SLOTS_LOBBY_SLOTS_TOURNAMENT, "slots_lobby_slots_tournament"},
        {ActiveExperiments::STORE_LAYOUT, "store_layout"},
        {ActiveExperiments::HOURLY_BONUS, "hourly_bonus"},
        {ActiveExperiments::MIGRATION_CHIPS_BONUS, "migration_chips_bonus"},
        {ActiveExperiments::BANK_POPUP, "bank_popup"},
        {ActiveExperiments::LOBBY_INTRO_SLIDE, "lobby_intro_slide"},
        {ActiveExperiments::SUPER_WHEEL_PRODUCT, "super_wheel_product"},
        {ActiveExperiments::SUPER_WHEEL_VALUES, "super_wheel_values"},
        {ActiveExperiments::STORE_VALUES, "store_values"},
        {ActiveExperiments::SALE_TEXT, "sale_text"},
        {ActiveExperiments::FTUE_SLOT, "ftue_slot"},
    };
    for (const auto& [constant, text] : names) EXPECT_EQ(constant, text);
    // These are full tags, for comparing with a player's list as a whole. Case matters here, as in
    // "Grid_Side" beside "v1".
    const std::pair<std::string_view, const char*> tags[] = {
        {ActiveExperiments::SALE_MULTIPLIER_V1, "exp.sale_multiplier.v1"},
        {ActiveExperiments::SALE_MULTIPLIER_DEFAULT, "exp.sale_multiplier.default"},
        {ActiveExperiments::STORE_LAYOUT_GRID_SIDE, "exp.store_layout.Grid_Side"},
        {ActiveExperiments::STORE_LAYOUT_COLUMN_PLAIN, "exp.store_layout.Column_Plain"},
        {ActiveExperiments::STORE_LAYOUT_CATALOG, "exp.store_layout.Catalog"},
        {ActiveExperiments::SLOTS_LOBBY_VIDEO_POKER_V2, "exp.slots_lobby_videopoker.v2"},
        {ActiveExperiments::SLOTS_LOBBY_SLOTS_TOURNAMENT_V3, "exp.slots_lobby_slots_tournament.v3"},
        {ActiveExperiments::BANK_POPUP_BEFORE, "exp.bank_popup.Before"},
        {ActiveExperiments::SUPER_WHEEL_PRODUCT_BEFORE, "exp.super_wheel_product.Before"},
        {ActiveExperiments::LOBBY_INTRO_SLIDE_V1, "exp.lobby_intro_slide.v1"},
        {ActiveExperiments::SALE_TEXT_V1, "exp.sale_text.v1"},
        {ActiveExperiments::STORE_VALUES_V2, "exp.store_values.v2"},
    };
    for (const auto& [constant, text] : tags) EXPECT_EQ(constant, text);
}
