/*
 * Small readers for a screen's flow: two turn a signal argument into a plain value and one finds
 * the player's tournament result. None of them throws or reports a problem; absence comes back as
 * the fallback, an empty text or null.
 */
#include "slotscreen/util/SlotsGameFlow.h"

#include "server/dataModel/TournamentPendingReward.h"
#include "server/model/VTGSlotsPlayerModel.h"
#include "slots/model/SlotsBankModel.h"

namespace lumi::SlotsGameFlow {

int32_t intArg(const ValueList& values, std::size_t index, int32_t fallback) {
    if (index >= values.size()) return fallback;
    // The fallback also covers an argument that is present but gives no number. Fractions are cut
    // toward zero, so 2.9 gives 2.
    return static_cast<int32_t>(values[index].asNumber().value_or(fallback));
}

std::string textArg(const ValueList& values, std::size_t index) {
    if (index >= values.size()) return {};
    auto text = values[index].asString();
    return text ? std::string(*text) : std::string();
}

std::shared_ptr<TournamentPendingReward> tournamentReward(const VTGSlotsPlayerModel* player, const SlotsBankModel* bank) {
    if (!player || !player->pendingRewards || !bank) return nullptr;
    for (const auto& pending : *player->pendingRewards) {
        auto tournament = std::dynamic_pointer_cast<TournamentPendingReward>(pending);
        // Rewards of other kinds fail the cast and are passed over.
        if (tournament && tournament->gameId == bank->id) return tournament;
    }
    return nullptr;
}

}  // namespace lumi::SlotsGameFlow
