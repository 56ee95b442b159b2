#pragma once

#include <memory>

#include "platform/value/Value.h"

namespace lumi {

class BaseSignal;

// The slot game's bank model as the session steps use it; the slot engine binds its own.
class ISlotsBankModel {
public:
    virtual ~ISlotsBankModel() = default;
    // Forgets the machine the player sat at.
    virtual void resetGame() = 0;
    // The reel stops the machine's screen starts on.
    virtual Value initialStop() const { return Value(); }
    // Dispatched when the machine's screen has been laid out, and its intro on the next frame.
    virtual std::shared_ptr<BaseSignal> slotsViewLoadedSignal() const { return nullptr; }
    virtual std::shared_ptr<BaseSignal> doIntroSignal() const { return nullptr; }
};

}  // namespace lumi
