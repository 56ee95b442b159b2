// The drum reel's nudges: landed reels moved afterwards by a signed number of steps, the short
// way, braking with the anticipation deceleration; "SlotsNudgesComplete" follows the last.
#include <algorithm>
#include <cmath>
#include <exception>

#include "core/signals/BaseSignal.h"
#include "slots/dataModel/spec/Reel.h"
#include "slots/dataModel/spec/SlotMachineSpec.h"
#include "slots/util/DrumReel.h"

namespace lumi {

namespace {

using R = ReelRenderData;

}  // namespace

void DrumReel::nudgeReels(const std::vector<int32_t>& nudges) {
    const int32_t baseReels = spec_ && !spec_->reelData.empty() ? static_cast<int32_t>(spec_->reelData.front().size()) : 0;
    // Directions already set (a free spin's) stay in front of the new entries.
    reelsDirection_.insert(reelsDirection_.end(), static_cast<std::size_t>(baseReels), 1);
    if (signals.nudgesComplete && !directionReset_.connected()) {
        const std::weak_ptr<ReelEngine> weak = weak_from_this();
        directionReset_ = signals.nudgesComplete->addNamed(
            [weak](const ValueList&) {
                if (const auto engine = std::static_pointer_cast<DrumReel>(weak.lock())) engine->resetReelsDirections();
            },
            "DrumReel.resetReelsDirections");
    }
    // Entries beyond the reels are ignored.
    const int32_t count = std::min(numReels(), static_cast<int32_t>(nudges.size()));
    for (int32_t i = 0; i < count; ++i) {
        const int32_t n = nudges[static_cast<std::size_t>(i)];
        ReelRenderData* data = active(i);
        const auto& strip = reelSet_[static_cast<std::size_t>(i)];
        if (n == 0 || !data || !strip) continue;
        const int32_t from = data->stop;
        // Brought into the strip whatever its size: a nudge longer than the strip wraps too.
        data->stop = whole(strip->makeValidReelIndex(static_cast<double>(from) + n));
        if (i < static_cast<int32_t>(reelsDirection_.size())) reelsDirection_[static_cast<std::size_t>(i)] = n > 0 ? -1 : 1;
        data->speed = 0;
        data->maxSpeed = maxSpeed;
        data->tics = 0;
        data->setAnticipating(false);
        data->anticipationWon = false;
        data->state = std::string(R::REEL_STATE_NUDGE_REQUESTED);
        nudging_ = true;
        debug("reels " + std::to_string(i) + " nudging from " + std::to_string(from) + " to " +
              std::to_string(data->stop));
    }
}

void DrumReel::stepNudge(int32_t reel, double t) {
    ReelRenderData& data = *active(reel);
    if (data.state == R::REEL_STATE_NUDGE_REQUESTED) {
        accelerate(data, t);
        const int32_t before = whole(data.offset);
        if (moveReel(reel, t) && before == data.stop) data.state = std::string(R::REEL_STATE_NUDGING);
        return;
    }
    if (data.state != R::REEL_STATE_NUDGING) return;
    // Every nudge brakes as an anticipating reel does, whether or not it anticipates.
    data.speed = std::max(data.speed - anticipationDeceleration * 60 * t, -data.maxSpeed / 3);
    const int32_t before = whole(data.offset);
    const auto& strip = reelSet_[static_cast<std::size_t>(reel)];
    const double projected =
        strip ? strip->makeValidReelIndex(data.offset + getMovement(data.speed, t) * reelDirection(reel)) : 0;
    if (whole(projected) != data.stop && before != data.stop) {
        moveReel(reel, t);
        return;
    }
    // A nudged reel lands without reel or symbol events.
    data.state = std::string(R::REEL_STATE_STOPPED);
    data.offset = data.stop;
    data.speed = 0;
    if (updateReel(reelSetIndex_, reel)) sortAfterFrame_ = true;
    for (int32_t i = 0; i < numReels(); ++i) {
        const ReelRenderData* other = active(i);
        if (!other || other->state != R::REEL_STATE_STOPPED) return;
    }
    if (!nudging_) return;
    nudging_ = false;
    if (!signals.nudgesComplete) return;
    try {
        signals.nudgesComplete->dispatchAsync();
    } catch (const std::exception& e) {
        // Only without the application's scheduler, which every running screen has.
        debug(std::string("SlotsNudgesComplete: ") + e.what());
    }
}

}  // namespace lumi
