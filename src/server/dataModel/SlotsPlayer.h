#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "core/record/Record.h"
#include "platform/value/Value.h"
#include "server/dataModel/FreeSpins.h"

namespace lumi {

// The slot-machine part of the player: free spins and game states by machine spec id, and
// the client time of the last spin answer.
class SlotsPlayer : public Record {
    LUMI_RECORD(SlotsPlayer)

    using FreeSpinMap = std::map<std::string, std::shared_ptr<FreeSpins>>;

    std::optional<Date> lastSpinTime;
    FreeSpinMap freeSpins;
    // The state of each machine's game, each built by its "_type" among the slot records.
    std::map<std::string, Value> themeState;

    // The free spins of that machine; none without an entry.
    std::shared_ptr<FreeSpins> getFreeSpins(int32_t specId) const;
    // The spins left at that machine; 0 without an entry.
    int32_t getFreeSpinCount(int32_t specId) const;
    // A new map with a clone of every entry, to work on without touching the held records.
    FreeSpinMap cloneFreeSpinData() const;
};

}  // namespace lumi
