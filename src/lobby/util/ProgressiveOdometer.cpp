/*
 * Once a second a sync reads the tier's state, decides between a win, a running count and a reset,
 * and drives the display to match. Two memories steer it: the last tier seen, whose start tells a
 * new cycle from a known one, and the reset time, which tells when that cycle is over. `paused_`
 * stops the reading after a win until `resetForWin` lifts it. Every path of a sync but the killed
 * one books the next sync, so an early return must do so too.
 */
#include "lobby/util/ProgressiveOdometer.h"

#include <algorithm>

#include "core/schedule/MiniProcessManager.h"
#include "core/schedule/ProcessManager.h"
#include "screen/util/IOdometer.h"
#include "server/service/ISlotsService.h"
#include "slots/dataModel/slots/ProgressiveState.h"
#include "slots/dataModel/spec/ProgressiveTierSpec.h"

namespace lumi {

ProgressiveOdometer::ProgressiveOdometer(std::shared_ptr<IOdometer> odometer, int32_t gameSpecId,
                                         std::shared_ptr<ProgressiveTierSpec> tierSpec, int32_t tierIndex)
    : odometer_(std::move(odometer)), gameSpecId_(gameSpecId), tierSpec_(std::move(tierSpec)), tierIndex_(tierIndex) {}

double ProgressiveOdometer::now() const {
    if (wallClock_) return wallClock_();
    const ProcessManager* app = ProcessManager::instance();
    return app ? app->clientTime() : 0;
}

void ProgressiveOdometer::sync() {
    if (killed_) return;
    // Nothing is read while an answer may be about to replace the states.
    if (!service_ || service_->alreadyAsking()) {
        scheduleNext();
        return;
    }
    const double t = now() - LOOK_BACK_MS;
    if (paused_) {
        scheduleNext();
        return;
    }
    // `reset()` clears the reset time, so this branch runs once per cycle rather than at each sync
    // after it.
    if (resetTime_ && *resetTime_ < t) {
        reset();
        scheduleNext();
        return;
    }
    auto& states = service_->states();
    const auto found = states.find(gameSpecId_);
    const ProgressiveState* state = found == states.end() ? nullptr : found->second.get();
    const ProgressiveTier* tier = nullptr;
    // The sign is tested before the cast, since a negative index would become a huge unsigned one.
    if (state && tierIndex_ >= 0 && static_cast<std::size_t>(tierIndex_) < state->tiers.size())
        tier = state->tiers[static_cast<std::size_t>(tierIndex_)].get();
    if (!tier) {
        if (odometer_) odometer_->setText(NO_DATA_TEXT);
    } else if (tier->won > 0) {
        paused_ = true;
        if (odometer_) {
            odometer_->force(odometer_->value());
            odometer_->setDuration(WIN_COUNT_SECONDS);
            odometer_->setTarget(tier->won);
        }
        lastTier_ = SeenTier{tier->won, tier->start ? std::optional(tier->start->ms) : std::nullopt};
    } else {
        const std::optional<double> start = tier->start ? std::optional(tier->start->ms) : std::nullopt;
        // Only a changed start begins a count. Without this test every sync would force the value
        // again and restart the running count.
        if (!lastTier_ || lastTier_->start != start) {
            resetTime_ = tier->reset ? std::optional(tier->reset->ms) : std::nullopt;
            lastTier_ = SeenTier{tier->won, start};
            if (!resetTime_ || *resetTime_ < t) {
                reset();
            } else if (odometer_ && tierSpec_) {
                odometer_->force(state->getValueOfTier(*tierSpec_, tierIndex_, t));
                const double maxTime = tier->max ? tier->max->ms : t;
                // With the maximum due at 65000 ms and t at 5000 the count lasts 60 seconds. A
                // maximum already past, or none, gives 0 and not a negative duration.
                odometer_->setDuration((maxTime - std::min(t, maxTime)) / 1000);
                odometer_->setTarget(tierSpec_->max);
            }
        }
    }
    scheduleNext();
}

void ProgressiveOdometer::scheduleNext() {
    if (!processManager_) return;
    std::weak_ptr<ProgressiveOdometer> weak = weak_from_this();
    processManager_->delayCall(
        [weak] {
            if (auto self = weak.lock()) self->sync();
        },
        SYNC_SECONDS);
}

void ProgressiveOdometer::resetForWin() {
    // Does nothing unless the last tier seen was won, so a stray call cannot interrupt a running
    // count.
    if (!lastTier_ || !(lastTier_->won > 0)) return;
    paused_ = false;
    reset();
}

void ProgressiveOdometer::reset() {
    if (odometer_) {
        odometer_->force(0);
        odometer_->setText(RESET_TEXT);
    }
    resetTime_.reset();
    // The service refuses by itself while another request is in flight.
    if (service_) service_->getCurrentStateOf(gameSpecId_, tierIndex_);
}

}  // namespace lumi
