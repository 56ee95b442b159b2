/*
 * Holds the experiment names and variant tags as compile-time text, together with the lookup that
 * joins a name and a variant into such a tag. Callers pass a name to getVariantValue, which finds
 * the variant in the player's tags and reads the dictionary under the full tag. The lookup does
 * not consult the tag constants, so a variant that is not listed here still resolves when the
 * dictionary has its key.
 */
#pragma once

#include <string_view>
#include <vector>

#include "platform/value/Value.h"

namespace lumi {

// The experiments the client knows, by name, and their known variants as full tags
// ("exp." + experiment + "." + variant), with the lookup of an experiment's value in a
// dictionary keyed by tag.
struct ActiveExperiments {
    // These are bare names, without prefix or variant, as getVariantValue expects them. Passing a
    // full tag instead would put the prefix into the key twice.
    static constexpr std::string_view PACKAGE_BASE_AMOUNTS = "package_base_amounts";
    static constexpr std::string_view SALE_MULTIPLIER = "sale_multiplier";
    static constexpr std::string_view SLOTS_LOBBY = "slots_lobby";
    static constexpr std::string_view SLOTS_LOBBY_HIGHLIMIT = "slots_lobby_highlimit";
    // The text has no underscore between "video" and "poker", although the constant's name does.
    // The tags below repeat the spelling, and the two must stay equal for a lookup to match.
    static constexpr std::string_view SLOTS_LOBBY_VIDEO_POKER = "slots_lobby_videopoker";
    static constexpr std::string_view SLOTS_LOBBY_BLACKJACK = "slots_lobby_blackjack";
    static constexpr std::string_view SLOTS_LOBBY_SLOTS_TOURNAMENT = "slots_lobby_slots_tournament";
    static constexpr std::string_view STORE_LAYOUT = "store_layout";
    static constexpr std::string_view HOURLY_BONUS = "hourly_bonus";
    static constexpr std::string_view MIGRATION_CHIPS_BONUS = "migration_chips_bonus";
    static constexpr std::string_view BANK_POPUP = "bank_popup";
    static constexpr std::string_view LOBBY_INTRO_SLIDE = "lobby_intro_slide";
    static constexpr std::string_view SUPER_WHEEL_PRODUCT = "super_wheel_product";
    static constexpr std::string_view SUPER_WHEEL_VALUES = "super_wheel_values";
    static constexpr std::string_view STORE_VALUES = "store_values";
    static constexpr std::string_view SALE_TEXT = "sale_text";
    static constexpr std::string_view FTUE_SLOT = "ftue_slot";

    // Each tag repeats its experiment's name between the two dots, so a renamed experiment needs
    // its tags changed as well. For example, "package_base_amounts" with variant "v1" gives
    // "exp.package_base_amounts.v1".
    static constexpr std::string_view PACKAGE_BASE_AMOUNTS_V1 = "exp.package_base_amounts.v1";
    static constexpr std::string_view PACKAGE_BASE_AMOUNTS_V2 = "exp.package_base_amounts.v2";
    static constexpr std::string_view PACKAGE_BASE_AMOUNTS_V3 = "exp.package_base_amounts.v3";
    // Here "default" is a variant like the others, with its own key in the dictionary. It is not
    // the defaultValue that getVariantValue returns when the lookup finds nothing.
    static constexpr std::string_view SALE_MULTIPLIER_DEFAULT = "exp.sale_multiplier.default";
    static constexpr std::string_view SALE_MULTIPLIER_V1 = "exp.sale_multiplier.v1";
    // This experiment's name is also the start of the other lobby names. Only the dot after it
    // tells "exp.slots_lobby.v1" from "exp.slots_lobby_highlimit.v1", so a prefix test on tags has
    // to include that dot.
    static constexpr std::string_view SLOTS_LOBBY_V1 = "exp.slots_lobby.v1";
    static constexpr std::string_view SLOTS_LOBBY_V2 = "exp.slots_lobby.v2";
    static constexpr std::string_view SLOTS_LOBBY_V3 = "exp.slots_lobby.v3";
    static constexpr std::string_view SLOTS_LOBBY_HIGHLIMIT_V1 = "exp.slots_lobby_highlimit.v1";
    static constexpr std::string_view SLOTS_LOBBY_HIGHLIMIT_V2 = "exp.slots_lobby_highlimit.v2";
    static constexpr std::string_view SLOTS_LOBBY_HIGHLIMIT_V3 = "exp.slots_lobby_highlimit.v3";
    static constexpr std::string_view SLOTS_LOBBY_VIDEO_POKER_V1 = "exp.slots_lobby_videopoker.v1";
    static constexpr std::string_view SLOTS_LOBBY_VIDEO_POKER_V2 = "exp.slots_lobby_videopoker.v2";
    static constexpr std::string_view SLOTS_LOBBY_VIDEO_POKER_V3 = "exp.slots_lobby_videopoker.v3";
    static constexpr std::string_view SLOTS_LOBBY_BLACKJACK_V1 = "exp.slots_lobby_blackjack.v1";
    static constexpr std::string_view SLOTS_LOBBY_BLACKJACK_V2 = "exp.slots_lobby_blackjack.v2";
    static constexpr std::string_view SLOTS_LOBBY_BLACKJACK_V3 = "exp.slots_lobby_blackjack.v3";
    static constexpr std::string_view SLOTS_LOBBY_SLOTS_TOURNAMENT_V1 = "exp.slots_lobby_slots_tournament.v1";
    static constexpr std::string_view SLOTS_LOBBY_SLOTS_TOURNAMENT_V2 = "exp.slots_lobby_slots_tournament.v2";
    static constexpr std::string_view SLOTS_LOBBY_SLOTS_TOURNAMENT_V3 = "exp.slots_lobby_slots_tournament.v3";
    // The variants of this experiment are words, not version numbers, and their capitals and
    // underscores are part of the key. "Grid" is also the start of "Grid_Side" and "Grid_Behind",
    // so the variant has to be compared whole.
    static constexpr std::string_view STORE_LAYOUT_STACKED = "exp.store_layout.Stacked";
    static constexpr std::string_view STORE_LAYOUT_GRID = "exp.store_layout.Grid";
    static constexpr std::string_view STORE_LAYOUT_GRID_SIDE = "exp.store_layout.Grid_Side";
    static constexpr std::string_view STORE_LAYOUT_GRID_BEHIND = "exp.store_layout.Grid_Behind";
    static constexpr std::string_view STORE_LAYOUT_COLUMN = "exp.store_layout.Column";
    static constexpr std::string_view STORE_LAYOUT_COLUMN_TEXT = "exp.store_layout.Column_Text";
    static constexpr std::string_view STORE_LAYOUT_COLUMN_PLAIN = "exp.store_layout.Column_Plain";
    static constexpr std::string_view STORE_LAYOUT_CATALOG = "exp.store_layout.Catalog";
    static constexpr std::string_view HOURLY_BONUS_V1 = "exp.hourly_bonus.v1";
    static constexpr std::string_view HOURLY_BONUS_V2 = "exp.hourly_bonus.v2";
    static constexpr std::string_view HOURLY_BONUS_V3 = "exp.hourly_bonus.v3";
    static constexpr std::string_view MIGRATION_CHIPS_BONUS_V1 = "exp.migration_chips_bonus.v1";
    static constexpr std::string_view MIGRATION_CHIPS_BONUS_V2 = "exp.migration_chips_bonus.v2";
    static constexpr std::string_view MIGRATION_CHIPS_BONUS_V3 = "exp.migration_chips_bonus.v3";
    // Written with a capital B, as is the other "Before" tag below; a lower-case spelling would be
    // a different key.
    static constexpr std::string_view BANK_POPUP_BEFORE = "exp.bank_popup.Before";
    static constexpr std::string_view LOBBY_INTRO_SLIDE_V1 = "exp.lobby_intro_slide.v1";
    static constexpr std::string_view SUPER_WHEEL_PRODUCT_BEFORE = "exp.super_wheel_product.Before";
    static constexpr std::string_view SUPER_WHEEL_VALUES_V1 = "exp.super_wheel_values.v1";
    static constexpr std::string_view SUPER_WHEEL_VALUES_V2 = "exp.super_wheel_values.v2";
    static constexpr std::string_view STORE_VALUES_V1 = "exp.store_values.v1";
    static constexpr std::string_view STORE_VALUES_V2 = "exp.store_values.v2";
    static constexpr std::string_view SALE_TEXT_V1 = "exp.sale_text.v1";

    // The dictionary's value (an object or a dictionary) under the player's tag of the
    // experiment, even a null one; the default when the player has no variant, the variant is
    // empty, there is no dictionary or it lacks the key.
    static Value getVariantValue(const std::vector<std::string>& tags, std::string_view experiment,
                                 const Value& dictionary, const Value& defaultValue);
};

}  // namespace lumi
