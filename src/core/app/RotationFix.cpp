/*
 * Picks from a tablet's model name whether the stage must be turned by hand, then does so by
 * polling. kindForDevice() reduces the manufacturer and build texts to a model for kindFor();
 * start() puts poll() on a repeating timer and stop() takes it off. poll() compares each reading
 * with lastSeen_ and passes a change to a landscape side on to the stage.
 */
#include "core/app/RotationFix.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "core/util/AndroidUtil.h"
#include "platform/device/StageOrientation.h"

namespace lumi {

// Names must match whole and in the same case: "KFOT" gives Inverted, "kfot" gives None.
RotationFix::Kind RotationFix::kindFor(std::string_view model) {
    static constexpr std::array<std::string_view, 8> fixed{"KFAPWA", "KFAPWI", "KFTHWA", "KFTHWI",
                                                           "KFSOWI", "KFJWA",  "KFJWI",  "KFTT"};
    static constexpr std::array<std::string_view, 3> inverted{"Full Android on Blaze or SDP", "Kindle Fire", "KFOT"};
    if (std::find(fixed.begin(), fixed.end(), model) != fixed.end()) return Kind::Fix;
    if (std::find(inverted.begin(), inverted.end(), model) != inverted.end()) return Kind::Inverted;
    return Kind::None;
}

RotationFix::Kind RotationFix::kindForDevice(std::string_view manufacturer,
                                             const std::optional<std::string>& buildProperties) {
    std::string lower(manufacturer);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    if (lower.find("android") == std::string::npos || !buildProperties) return Kind::None;
    const auto model = AndroidUtil::productModel(*buildProperties);
    return model ? kindFor(*model) : Kind::None;
}

void RotationFix::start(WallClockTimers& timers) {
    // Without this a second start() would overwrite timer_, and the earlier timer could no longer
    // be cancelled.
    stop();
    if (kind_ == Kind::None) return;
    timers_ = &timers;
    timer_ = timers.repeat(POLL_MS, [this] { poll(); });
}

void RotationFix::stop() {
    if (timers_) timers_->cancel(timer_);
    timers_ = nullptr;
    timer_ = 0;
}

void RotationFix::poll() {
    if (kind_ == Kind::None) return;
    const std::string device = stage_.deviceOrientation();
    // lastSeen_ is empty before the first poll, so that one acts too. Other readings are
    // remembered but not passed on: left, portrait, left sets the stage twice.
    if (!lastSeen_ || *lastSeen_ != device) {
        const bool inverted = kind_ == Kind::Inverted;
        if (device == StageOrientation::ROTATED_LEFT) {
            stage_.setOrientation(inverted ? StageOrientation::ROTATED_RIGHT : StageOrientation::ROTATED_LEFT);
        } else if (device == StageOrientation::ROTATED_RIGHT) {
            stage_.setOrientation(inverted ? StageOrientation::ROTATED_LEFT : StageOrientation::ROTATED_RIGHT);
        }
    }
    lastSeen_ = device;
}

}  // namespace lumi
