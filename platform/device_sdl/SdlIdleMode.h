#pragma once

#include "platform/device/IdleMode.h"

namespace lumi {

// Idle mode through the screen saver switch of SDL's video subsystem.
class SdlIdleMode : public IIdleModeControl {
public:
    void setIdleMode(IdleMode mode) override;
    IdleMode idleMode() const override { return mode_; }

private:
    IdleMode mode_ = IdleMode::Normal;
};

}  // namespace lumi
