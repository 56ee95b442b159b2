#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/record/Record.h"

namespace lumi {

// Which game the player sits at, or sat at last: the server's class name of the game's spec,
// the spec id and the game id (the slot game's id, the table's id, for video poker the
// machine's spec id).
class GameReference : public Record {
    LUMI_RECORD(GameReference)

    static constexpr std::string_view SLOTS_SPEC = "com.vantrelgames.slots.data.SlotMachineSpec";
    static constexpr std::string_view TABLE_SPEC = "com.vantrelgames.tzc.data.TableSpec";
    static constexpr std::string_view VIDEO_POKER_SPEC = "com.vantrelgames.videopoker.data.VideoPokerSpec";
    static constexpr std::string_view POKER_TABLE_SPEC = "com.vantrelgames.poker.data.PokerTableSpec";

    GameReference() = default;
    GameReference(std::string_view specClass, uint32_t gameId, uint32_t specId)
        : gameSpecClass(std::string(specClass)), gameSpecId(specId), gameId(gameId) {}

    std::optional<std::string> gameSpecClass;
    uint32_t gameSpecId = 0;
    uint32_t gameId = 0;
};

}  // namespace lumi
