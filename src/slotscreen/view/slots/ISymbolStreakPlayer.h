#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/inject/Injectable.h"

namespace lumi {

class ReelEngine;

// The theme's optional symbol streak player (its data model "symbolStreakPlayer"), as the slot
// screen sets it up: the three settings first, then the screen injects it, which starts it;
// removeFromStage stops it when the screen goes.
class ISymbolStreakPlayer : public Injectable {
public:
    // The id of the screen's sound manager, on which it plays.
    virtual void setSoundManagerName(std::string name) = 0;
    virtual void setSpecId(int32_t specId) = 0;
    virtual void setReelEngine(std::weak_ptr<ReelEngine> reelEngine) = 0;
    virtual void removeFromStage() = 0;
};

}  // namespace lumi
