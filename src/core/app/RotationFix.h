#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/time/WallClockTimers.h"

namespace lumi {

class StageOrientation;

// Some tablets report their landscape orientations the wrong way round, or not at all, to the
// stage. For those models the stage follows the device's own orientation, polled once a
// second; a few models need the two landscape sides swapped.
class RotationFix {
public:
    enum class Kind { None, Fix, Inverted };
    static constexpr int64_t POLL_MS = 1000;

    // Which fix a model name gets.
    static Kind kindFor(std::string_view model);
    // Which fix the device gets: only a manufacturer text containing "android" (in any case)
    // reads the build properties; none when they cannot be read.
    static Kind kindForDevice(std::string_view manufacturer, const std::optional<std::string>& buildProperties);

    RotationFix(StageOrientation& stage, Kind kind) : stage_(stage), kind_(kind) {}
    ~RotationFix() { stop(); }
    RotationFix(const RotationFix&) = delete;
    RotationFix& operator=(const RotationFix&) = delete;

    Kind kind() const { return kind_; }
    // Polls every POLL_MS on the timers (nothing for Kind::None); the fix holds the timers
    // by reference, so they must outlive it.
    void start(WallClockTimers& timers);
    void stop();
    // One poll: acts only when the device orientation differs from the previous poll's.
    void poll();

private:
    StageOrientation& stage_;
    Kind kind_;
    std::optional<std::string> lastSeen_;
    WallClockTimers* timers_ = nullptr;
    WallClockTimers::Id timer_ = 0;
};

}  // namespace lumi
