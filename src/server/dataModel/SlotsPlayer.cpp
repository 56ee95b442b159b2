/*
 * Registers the slot data and finds a machine's free spins by turning its numeric spec id into the
 * map's text key, so 12 is looked up as "12".
 */
#include "server/dataModel/SlotsPlayer.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& SlotsPlayer::classInfo() {
    static const ClassInfo info = RecordClass<SlotsPlayer>("dataModel.SlotsPlayer")
                                      .field("lastSpinTime", &SlotsPlayer::lastSpinTime)
                                      .field("freeSpins", &SlotsPlayer::freeSpins)
                                      .field("themeState", &SlotsPlayer::themeState)
                                      .pkg("dataModel.slots")
                                      .build();
    return info;
}

std::shared_ptr<FreeSpins> SlotsPlayer::getFreeSpins(int32_t specId) const {
    auto it = freeSpins.find(std::to_string(specId));
    return it == freeSpins.end() ? nullptr : it->second;
}

int32_t SlotsPlayer::getFreeSpinCount(int32_t specId) const {
    // Null covers both a machine without an entry and an entry that holds null, so either counts
    // as 0 spins.
    auto spins = getFreeSpins(specId);
    return spins ? spins->spins : 0;
}

SlotsPlayer::FreeSpinMap SlotsPlayer::cloneFreeSpinData() const {
    FreeSpinMap copy;
    // Copying the map alone would share the FreeSpins records with it. A null entry keeps its key
    // and stays null.
    for (const auto& [id, spins] : freeSpins) copy[id] = spins ? spins->clone() : nullptr;
    return copy;
}

}  // namespace lumi
