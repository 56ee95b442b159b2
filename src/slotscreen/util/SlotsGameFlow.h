#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/value/ValueList.h"

namespace lumi {

class SlotsBankModel;
class TournamentPendingReward;
class VTGSlotsPlayerModel;

// What every machine screen's flow reads the same way: the arguments of the navigation
// signals and the result of a tournament that has ended.
namespace SlotsGameFlow {

// Argument `index` as a whole number, the fallback when it is absent.
int32_t intArg(const ValueList& values, std::size_t index, int32_t fallback);
// Argument `index` as a text, empty when it is absent or no text.
std::string textArg(const ValueList& values, std::size_t index);
// The first pending tournament result of the player for the bank's game; none while there is none.
std::shared_ptr<TournamentPendingReward> tournamentReward(const VTGSlotsPlayerModel* player, const SlotsBankModel* bank);

}  // namespace SlotsGameFlow
}  // namespace lumi
