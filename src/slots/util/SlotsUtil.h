#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/algorithm/StableOrder.h"
#include "platform/value/Value.h"

namespace lumi {

class IGameSpecs;
class SlotMachineSpec;

// Finding slot machine specs in the spec store, and the order of a machine's players.
class SlotsUtil {
public:
    static constexpr std::string_view SPEC_TYPE = "SlotMachineSpec";

    // The store's slot machine spec of that id, or null.
    static std::shared_ptr<SlotMachineSpec> getSlotsSpec(IGameSpecs& specs, int32_t specId);
    // The spec of that id among the start-up data's slot specs, or null.
    static std::shared_ptr<SlotMachineSpec> getStartupDataSlotsSpec(const IGameSpecs& specs, int32_t specId);
    // A new map of every slot machine spec of the store, by id.
    static std::map<int32_t, std::shared_ptr<SlotMachineSpec>> getSlotsSpecs(IGameSpecs& specs);
    // The request object that asks for one slot machine spec:
    // {"specs": {"type": "SlotMachineSpec", "ids": [specId]}}.
    static Value getSpecDataObj(int32_t specId);

    // The order of two players of a machine, below, at or above 0: by place, then by the
    // number their id begins with (a player whose id begins with none comes after those whose
    // ids do, and such ids go by their text); equal places and ids give 0. It is a strict weak
    // order whatever the ids hold.
    static int comparePlaces(int32_t placeA, std::string_view playerIdA, int32_t placeB, std::string_view playerIdB);
    // The same for two records with `place` and `playerId`.
    template <typename Player>
    static int sortByPlace(const Player& a, const Player& b) {
        return comparePlaces(a.place, a.playerId, b.place, b.playerId);
    }
    // Sorts players by sortByPlace, stably; a missing player goes last.
    template <typename Player>
    static void sortPlayersByPlace(std::vector<std::shared_ptr<Player>>& players) {
        stableSort(players, [](const std::shared_ptr<Player>& a, const std::shared_ptr<Player>& b) {
            if (!a || !b) return a && !b;
            return sortByPlace(*a, *b) < 0;
        });
    }
};

}  // namespace lumi
