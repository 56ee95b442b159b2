#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace lumi {

// The action of a promotion's or a challenge's button. Each screen that offers such buttons keeps its
// own table from these texts to handlers; OPEN_GIFTING is in none of them.
// The texts travel in data and are compared exactly, letter case included.
struct ActionType {
    static constexpr std::string_view PURCHASE = "purchase";
    static constexpr std::string_view OPEN_STORE = "open_store";
    static constexpr std::string_view OPEN_TOURNAMENTS = "open_tournaments";
    static constexpr std::string_view OPEN_LOBBY = "open_lobby";
    static constexpr std::string_view OPEN_GIFTING = "open_gifting";
    static constexpr std::string_view OPEN_CHALLENGES = "open_challenges";
    static constexpr std::string_view OPEN_SUPER_WHEEL = "open_super_wheel";
    static constexpr std::string_view OPEN_BANK = "open_bank";
    static constexpr std::string_view OPEN_LOBBY_GAME = "open_lobby_game";
    static constexpr std::string_view PLAY_SLOTS = "play_slots";
    static constexpr std::string_view PLAY_VIDEOPOKER = "play_videopoker";
    static constexpr std::string_view PLAY_BLACKJACK = "play_blackjack";
    static constexpr std::string_view OPEN_PROMOTION = "open_promotion";
    static constexpr std::string_view ACCEPT_TICKET = "accept_ticket";
    static constexpr std::string_view CLAIM_REWARD = "claim_reward";
    static constexpr std::string_view OPEN_URL = "open_url";
    static constexpr std::string_view FACEBOOK_CONNECT = "facebook_connect";
    static constexpr std::string_view ENABLE_PUSH_NOTES = "enable_push_notifications";
    static constexpr std::string_view COMING_SOON = "coming_soon";
    static constexpr std::string_view ENTER_SWEEPSTAKES = "enter_sweepstakes";
    static constexpr std::string_view SHOW_AD = "show_ad";

    static constexpr std::array<std::string_view, 21> values{PURCHASE, OPEN_STORE, OPEN_TOURNAMENTS, OPEN_LOBBY, OPEN_GIFTING, OPEN_CHALLENGES, OPEN_SUPER_WHEEL, OPEN_BANK, OPEN_LOBBY_GAME, PLAY_SLOTS, PLAY_VIDEOPOKER, PLAY_BLACKJACK, OPEN_PROMOTION, ACCEPT_TICKET, CLAIM_REWARD, OPEN_URL, FACEBOOK_CONNECT, ENABLE_PUSH_NOTES, COMING_SOON, ENTER_SWEEPSTAKES, SHOW_AD};

    // The constant whose text this is exactly, or none.
    static constexpr std::optional<std::string_view> find(std::string_view text) {
        for (std::string_view v : values) {
            if (v == text) return v;
        }
        return std::nullopt;
    }
};

}  // namespace lumi
