#pragma once

#include "core/service/AdPlayer.h"

namespace lumi {

class PlayerModel;

// The player as the rewarded-video service is told about it: the id, the level and the login
// answer's segment data; a player without segment data gets the segment's defaults.
AdPlayer adPlayerOf(const PlayerModel& player);

}  // namespace lumi
