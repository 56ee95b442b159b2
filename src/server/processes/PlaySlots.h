#pragma once

#include <cstdint>

#include "core/process/Process.h"

namespace lumi {

// Sits the player at a slot machine and opens its screen. The slot screen is not part of the
// game yet: the step only completes.
class PlaySlots : public Process {
public:
    PlaySlots(int32_t specId, int32_t gameId) : specId_(specId), gameId_(gameId) {}

    int32_t specId() const { return specId_; }
    int32_t gameId() const { return gameId_; }

private:
    int32_t specId_;
    int32_t gameId_;
};

}  // namespace lumi
