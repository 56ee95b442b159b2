#pragma once

namespace lumi {

// The slot game's bank model as the session steps use it; the slot engine binds its own.
class ISlotsBankModel {
public:
    virtual ~ISlotsBankModel() = default;
    // Forgets the machine the player sat at.
    virtual void resetGame() = 0;
};

}  // namespace lumi
