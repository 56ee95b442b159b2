/*
 * Pins the exact texts behind the enumeration constants, which are plain strings and not C++
 * enums. One table compares constants with literals, and further tests cover the lookup by text,
 * the default kind of a message box and the popup entry that belongs to each promotion trigger. A
 * changed text compiles without complaint, so these comparisons are what shows it.
 */
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "core/enum/ActionType.h"
#include "core/enum/ClientPlatform.h"
#include "core/enum/CurrencyType.h"
#include "core/enum/GrantType.h"
#include "core/enum/MessageBoxType.h"
#include "core/enum/Network.h"
#include "core/enum/PromotionTriggers.h"
#include "core/enum/PromotionType.h"
#include "core/model/MessageBoxData.h"

namespace lumi {
namespace {

// Both columns are views, so a row owns no text and whatever it points at has to outlive the loop.
// String literals do.
struct Row {
    std::string_view constant;
    std::string_view expected;
};

TEST(EnumerationsTest, every_constant_has_its_exact_text) {
    // The text can't be derived from the constant's name: STORE_CLOSED is "store_close" without
    // the final d, ENABLE_PUSH_NOTES is "enable_push_notifications", and some groups use upper
    // case where others use lower case.
    const std::vector<Row> rows{
        {ClientPlatform::WEB, "WEB"}, {ClientPlatform::IOS, "IOS"}, {ClientPlatform::ANDROID, "ANDROID"},
        {Network::FACEBOOK, "FACEBOOK"}, {Network::WEB, "WEB"}, {Network::GOOGLE, "GOOGLE"},
        {Network::VANTREL_GAMES, "VANTREL_GAMES"},
        {GrantType::CHIPS, "CHIPS"}, {GrantType::XP, "XP"}, {GrantType::TOURNAMENT_CHIPS, "TOURNAMENT_CHIPS"},
        {CurrencyType::CHIPS, "CHIPS"}, {CurrencyType::SUPER_WHEEL, "SUPER_WHEEL"}, {CurrencyType::BANK, "BANK"},
        {MessageBoxType::SCROLL_TEXT, "SCROLL_TEXT"}, {MessageBoxType::STORE_CONFIRMATION, "STORE_CONFIRMATION"},
        {MessageBoxType::REWARD_TICKET, "REWARD_TICKET"}, {MessageBoxType::RATE_APP, "RATE_APP"},
        {PromotionType::POPUP, "popup"}, {PromotionType::PERSISTENT, "persistent"},
        {PromotionTriggers::STORE_CLOSED, "store_close"}, {PromotionTriggers::RETURN_TO_LOBBY, "return_to_lobby"},
        {PromotionTriggers::LOGIN, "login"}, {PromotionTriggers::DEALS, "deals"},
        {PromotionTriggers::LEVEL_UP, "level_up"}, {PromotionTriggers::GAME_OVER, "game_over"},
        {ActionType::PURCHASE, "purchase"}, {ActionType::OPEN_STORE, "open_store"},
        {ActionType::OPEN_TOURNAMENTS, "open_tournaments"}, {ActionType::OPEN_LOBBY, "open_lobby"},
        {ActionType::OPEN_GIFTING, "open_gifting"}, {ActionType::OPEN_CHALLENGES, "open_challenges"},
        {ActionType::OPEN_SUPER_WHEEL, "open_super_wheel"}, {ActionType::OPEN_BANK, "open_bank"},
        {ActionType::OPEN_LOBBY_GAME, "open_lobby_game"}, {ActionType::PLAY_SLOTS, "play_slots"},
        {ActionType::PLAY_VIDEOPOKER, "play_videopoker"}, {ActionType::PLAY_BLACKJACK, "play_blackjack"},
        {ActionType::OPEN_PROMOTION, "open_promotion"}, {ActionType::ACCEPT_TICKET, "accept_ticket"},
        {ActionType::CLAIM_REWARD, "claim_reward"}, {ActionType::OPEN_URL, "open_url"},
        {ActionType::FACEBOOK_CONNECT, "facebook_connect"}, {ActionType::ENABLE_PUSH_NOTES, "enable_push_notifications"},
        {ActionType::COMING_SOON, "coming_soon"}, {ActionType::ENTER_SWEEPSTAKES, "enter_sweepstakes"},
        {ActionType::SHOW_AD, "show_ad"},
    };
    for (const Row& r : rows) EXPECT_EQ(r.constant, r.expected);
    // The table above has 21 action rows, so an action added to the values without a row of its
    // own makes this count fail.
    EXPECT_EQ(ActionType::values.size(), 21u);
}

TEST(EnumerationsTest, a_text_differing_only_in_letter_case_matches_no_constant) {
    EXPECT_EQ(ClientPlatform::find("ios"), std::nullopt);
    EXPECT_EQ(Network::find("Facebook"), std::nullopt);
    EXPECT_EQ(PromotionType::find("POPUP"), std::nullopt);
    EXPECT_EQ(ActionType::find("Purchase"), std::nullopt);
    EXPECT_EQ(PromotionTriggers::find("LOGIN"), std::nullopt);
    // The counterpart to the refusals above: the exact text is found, so they fail on letter case
    // and not because the lookup finds nothing.
    EXPECT_EQ(ActionType::find("purchase"), ActionType::PURCHASE);
}

TEST(EnumerationsTest, a_message_box_made_without_a_kind_is_a_scroll_text_box) {
    // The box is made with no arguments, so the kind comes from the member's default.
    EXPECT_EQ(MessageBoxData{}.messageBoxType, "SCROLL_TEXT");
}

TEST(EnumerationsTest, promotion_triggers_carry_their_popup_entry_names) {
    // The lookup returns an optional that is dereferenced while the table is being built, so a key
    // belongs here only if popupEntry knows it. Keys are the trigger texts, not the constant
    // names: "store_close" leads to "PromotionsStoreClosed".
    const std::vector<Row> rows{
        {*PromotionTriggers::popupEntry("store_close"), "PromotionsStoreClosed"},
        {*PromotionTriggers::popupEntry("return_to_lobby"), "PromotionsReturnToLobby"},
        {*PromotionTriggers::popupEntry("login"), "PromotionsLogin"},
        {*PromotionTriggers::popupEntry("deals"), "PromotionsDeals"},
        {*PromotionTriggers::popupEntry("level_up"), "PromotionsLevelUp"},
        {*PromotionTriggers::popupEntry("game_over"), "PromotionsGameOver"},
    };
    for (const Row& r : rows) EXPECT_EQ(r.constant, r.expected);
    // Letter case counts here too: "login" has an entry, "Login" gives nothing.
    EXPECT_EQ(PromotionTriggers::popupEntry("Login"), std::nullopt);
}

}  // namespace
}  // namespace lumi
