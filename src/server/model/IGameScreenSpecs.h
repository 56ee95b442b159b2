#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace lumi {

// What the play step needs of a slot machine's spec.
struct SlotMachineSpecInfo {
    static constexpr const char* DEFAULT_MAIN_CLASS = "view.slots.SlotsTemplateView";

    // The class of the machine's screen, made by name.
    std::string mainClass = DEFAULT_MAIN_CLASS;
    std::string theme;
    // A tournament machine sits at its tournament.
    bool tournament = false;
};

// What the play steps need of the games' specs, by spec id; the game subsystems bind their
// own over the spec store. Each answers none for an id without such a spec.
class IGameScreenSpecs {
public:
    virtual ~IGameScreenSpecs() = default;
    virtual std::optional<SlotMachineSpecInfo> getSlotsSpec(int32_t specId) = 0;
    // A table spec's theme ("High Roller Room").
    virtual std::optional<std::string> getTableTheme(int32_t /*specId*/) { return std::nullopt; }
    // A table spec's smallest bet.
    virtual std::optional<double> getTableMinBet(int32_t /*specId*/) { return std::nullopt; }
    // A video-poker spec's theme type.
    virtual std::optional<std::string> getVideoPokerThemeType(int32_t /*specId*/) { return std::nullopt; }
    // A video-poker machine's line bet for a player level.
    virtual std::optional<int32_t> getVideoPokerLineBet(int32_t /*specId*/, uint32_t /*level*/) { return std::nullopt; }
};

}  // namespace lumi
