/*
 * Looks up a slot machine's spec by id in the shared spec store and copies its screen class, theme
 * and tournament flag into a separate answer, or answers none without a store or a spec.
 */
#include "slots/model/SlotsGameScreenSpecs.h"

#include "server/dataModel/spec/IGameSpecs.h"
#include "slots/dataModel/spec/SlotMachineSpec.h"
#include "slots/util/SlotsUtil.h"

namespace lumi {

SlotsGameScreenSpecs::SlotsGameScreenSpecs(std::shared_ptr<IGameSpecs> specs) : specs_(std::move(specs)) {}

std::optional<SlotMachineSpecInfo> SlotsGameScreenSpecs::getSlotsSpec(int32_t specId) {
    const auto spec = specs_ ? SlotsUtil::getSlotsSpec(*specs_, specId) : nullptr;
    if (!spec) return std::nullopt;
    SlotMachineSpecInfo info;
    info.mainClass = spec->mainClass().value_or(std::string());
    info.theme = spec->theme();
    info.tournament = spec->tournament;
    return info;
}

}  // namespace lumi
