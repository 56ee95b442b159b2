#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace lumi {

// The moments at which pop-up promotions are shown, each with the name of the pop-up queue
// entry it is queued under. The texts are compared exactly, letter case included.
struct PromotionTriggers {
    static constexpr std::string_view STORE_CLOSED = "store_close";
    static constexpr std::string_view RETURN_TO_LOBBY = "return_to_lobby";
    static constexpr std::string_view LOGIN = "login";
    static constexpr std::string_view DEALS = "deals";
    static constexpr std::string_view LEVEL_UP = "level_up";
    static constexpr std::string_view GAME_OVER = "game_over";

    struct Trigger {
        std::string_view value;
        std::string_view popupEntry;
    };
    static constexpr std::array<Trigger, 6> triggers{{
        {STORE_CLOSED, "PromotionsStoreClosed"},
        {RETURN_TO_LOBBY, "PromotionsReturnToLobby"},
        {LOGIN, "PromotionsLogin"},
        {DEALS, "PromotionsDeals"},
        {LEVEL_UP, "PromotionsLevelUp"},
        {GAME_OVER, "PromotionsGameOver"},
    }};

    static constexpr std::optional<std::string_view> find(std::string_view text) {
        for (const Trigger& t : triggers) {
            if (t.value == text) return t.value;
        }
        return std::nullopt;
    }
    // The pop-up queue entry of a trigger, or none for a text that is no trigger.
    static constexpr std::optional<std::string_view> popupEntry(std::string_view trigger) {
        for (const Trigger& t : triggers) {
            if (t.value == trigger) return t.popupEntry;
        }
        return std::nullopt;
    }
};

}  // namespace lumi
