#pragma once

#include <optional>
#include <string_view>

namespace lumi {

// The system idle mode: "keepAwake" keeps the screen on, "normal" lets it sleep.
enum class IdleMode { Normal, KeepAwake };

std::optional<IdleMode> parseIdleMode(std::string_view name);
const char* idleModeName(IdleMode mode);

class IIdleModeControl {
public:
    virtual ~IIdleModeControl() = default;
    virtual void setIdleMode(IdleMode mode) = 0;
    virtual IdleMode idleMode() const = 0;
};

// Remembers the mode only: for headless runs, where no screen can sleep.
class RecordedIdleMode : public IIdleModeControl {
public:
    void setIdleMode(IdleMode mode) override { mode_ = mode; }
    IdleMode idleMode() const override { return mode_; }

private:
    IdleMode mode_ = IdleMode::Normal;
};

}  // namespace lumi
