// The drum reel's per-frame motion: the reel states' steps, the speed rules, moving a reel
// and landing it.
#include <algorithm>
#include <cmath>

#include "slots/dataModel/spec/Reel.h"
#include "slots/dataModel/spec/SlotMachineSpec.h"
#include "slots/util/BaseSymbol.h"
#include "slots/util/DrumReel.h"

namespace lumi {

namespace {

using R = ReelRenderData;

}  // namespace

// A positive speed lowers the offset: 20 cells a second over 0.016 s gives -0.32. The clamp
// matters after a long frame, because a requested stop is recognised by a frame that starts inside
// the stop's cell, and a step that jumped over that cell would miss it.
double DrumReel::getMovement(double speed, double seconds) { return std::clamp(-speed * seconds, -MAX_STEP, MAX_STEP); }

// The factor 60 makes the setting an amount per sixtieth of a second: 0.5 adds 0.5 in a 1/60 s
// frame and 1 in a 1/30 s frame. A speed already above the cap is left as it is, not pulled down.
void DrumReel::accelerate(ReelRenderData& data, double seconds) const {
    const double cap = data.anticipating() ? anticipationSpeed : data.maxSpeed;
    if (data.speed < cap) data.speed = std::min(data.speed + acceleration * 60 * seconds, cap);
}

// The speed may go below zero here, which turns the movement round. The floor is a third of the
// top speed, so a maxSpeed of 30 winds back at 10 at most.
void DrumReel::windBack(ReelRenderData& data, double seconds) const {
    data.speed = std::max(data.speed - cockbackAcceleration * 60 * seconds, -data.maxSpeed / 3);
}

// Braking runs on through zero into a negative speed; that is how a reel that has run past its
// stop comes back to it.
void DrumReel::decelerate(ReelRenderData& data, double seconds) const {
    const double rate = data.anticipating() ? anticipationDeceleration : deceleration;
    data.speed = std::max(data.speed - rate * 60 * seconds, -data.maxSpeed / 3);
}

// Returns whether the reel entered another whole cell, which stepReel uses to count cells and to
// change state. The reel must have render data; without a strip its offset falls to 0.
bool DrumReel::moveReel(int32_t reel, double seconds) {
    ReelRenderData& data = *active(reel);
    const double m = getMovement(data.speed, seconds);
    const int32_t d = reelDirection(reel);
    double position = data.offset + d * m;
    if (reel < static_cast<int32_t>(reelMatches.size())) {
        const int32_t leader = reelMatches[reel];
        // A follower runs in step with the reel it follows while that one moves.
        if (leader != -1 && leader != reel) {
            // The leader's offset replaces the reel's own as the base, while the step still comes
            // from this reel's speed.
            if (const ReelRenderData* followed = active(leader); followed && followed->state != R::REEL_STATE_STOPPED)
                position = followed->offset + d * m;
        }
    }
    const int32_t before = whole(data.offset);
    const auto& strip = reelSet_[reel];
    data.offset = strip ? strip->makeValidReelIndex(position) : 0;
    updateReel(reelSetIndex_, reel);
    return whole(data.offset) != before;
}

// Landings during the loop raise sortAfterFrame_, so several reels landing in one frame cost a
// single depth sort after the last of them has stepped.
void DrumReel::advanceTime(double seconds) {
    if (reelSet_.empty() || reels_.empty()) return;
    sortAfterFrame_ = false;
    const int32_t count = std::min(numReels(), static_cast<int32_t>(reels_[reelSetIndex_].size()));
    for (int32_t i = 0; i < count; ++i) stepReel(i, seconds);
    if (sortAfterFrame_) sortClipContainer(reelSetIndex_);
    sortAfterFrame_ = false;
}

void DrumReel::stepReel(int32_t reel, double t) {
    ReelRenderData& data = *active(reel);
    const std::string& state = data.state;
    if (state == R::REEL_STATE_STOPPED) {
        // A match lasts for one run: a frame that finds the reel stopped clears it.
        if (reel < static_cast<int32_t>(reelMatches.size())) reelMatches[reel] = -1;
        return;
    }
    if (state == R::REEL_STATE_LOCKED) return;
    if (state == R::REEL_STATE_SPIN_REQUESTED) {
        windBack(data, t);
        // The wind back ends at the first cell border crossed; from then on accelerate turns the
        // reel into its normal direction.
        if (moveReel(reel, t)) {
            data.state = R::REEL_STATE_SPINNING;
            if (reel == numReels() - 1) quickStopEnabled_ = true;
        }
    } else if (state == R::REEL_STATE_SPINNING || state == R::REEL_STATE_ANTICIPATE_PRIMER ||
               state == R::REEL_STATE_ANTICIPATING) {
        accelerate(data, t);
        const bool changed = moveReel(reel, t);
        if (data.state == R::REEL_STATE_SPINNING && changed) ++data.tics;
    } else if (state == R::REEL_STATE_STOP_REQUESTED) {
        accelerate(data, t);
        const int32_t before = whole(data.offset);
        // The reel runs on at speed until it leaves the stop's cell: with stop 10, a step from
        // 10.2 to 9.9 starts the braking. It then overshoots and is brought back by the negative
        // speed.
        if (moveReel(reel, t) && before == data.stop) data.state = R::REEL_STATE_STOPPING;
        return;
    } else if (state == R::REEL_STATE_STOPPING) {
        decelerate(data, t);
        const int32_t before = whole(data.offset);
        const auto& strip = reelSet_[reel];
        const double projected =
            strip ? strip->makeValidReelIndex(data.offset + getMovement(data.speed, t) * reelDirection(reel)) : 0;
        // Looking ahead lets the reel be set exactly on the stop rather than somewhere inside its
        // cell. The second test lands a reel whose stop is the cell it already stands in, as
        // stopReel arranges for quick stops and locked reels.
        if (whole(projected) == data.stop || before == data.stop) {
            landReel(reel);
        } else {
            moveReel(reel, t);
        }
        return;
    } else {
        stepNudge(reel, t);  // nudges move in their own steps
        return;
    }
    // By the time the reel has passed more cells than it shows, the stretch rewritten for the
    // last landing has left the rows kept on screen.
    if (data.state == R::REEL_STATE_SPINNING && data.tics > columnHeight(reel) + visibleRowCountPadding &&
        !data.restored)
        restore(data, reelSetIndex_, reel);
}

// The landing is recorded in state, offset and awaitingLanding_ before the stop is passed on and
// before the check for the end of the spin, which reads those same values.
void DrumReel::landReel(int32_t reel) {
    ReelRenderData& data = *active(reel);
    data.state = R::REEL_STATE_STOPPED;
    data.offset = data.stop;
    data.speed = 0;
    if (updateReel(reelSetIndex_, reel)) sortAfterFrame_ = true;
    if (reel < static_cast<int32_t>(awaitingLanding_.size())) awaitingLanding_[reel] = false;
    onReelStopped(reel);
    // In a quick stop the reels are not chained, so nothing is passed on.
    if (!quickStopRequested_) passStopOn(reel);
    for (int32_t row = 0; row < columnHeight(reel); ++row) {
        const auto symbol = getVisibleSymbolDisplayObject(reel, row);
        if (symbol && spec_ && spec_->getSymbolByName(symbol->name())) onSymbolStopped(symbol, reel, row);
    }
    reportWindowDifference(reel);
    bool all = true;
    // A reel whose start was dropped is also in the stopped state, so the state alone would end
    // the spin too early; awaitingLanding_ holds the end back until that reel has landed as well.
    for (int32_t i = 0; i < numReels() && all; ++i) {
        const ReelRenderData* other = active(i);
        all = other && other->state == R::REEL_STATE_STOPPED &&
              !(i < static_cast<int32_t>(awaitingLanding_.size()) && awaitingLanding_[i]);
    }
    if (all) {
        debug("reels stopped: " + std::to_string(static_cast<int64_t>(nowMs())));
        onReelsStopped(outcomes_);
        quickStopEnabled_ = false;
    }
}

// The landed window is the machine strip at the server's stops, on purpose never replaced by
// the answer's window (mystery reveals and scripted replacements differ from it by design);
// a difference is written as a debug line so that a data fault shows.
void DrumReel::reportWindowDifference(int32_t reel) {
    // The window is indexed by row first, then reel. A cell it lacks counts as an empty name, and
    // the answer's names go through substituted first, so that a planned substitute is not
    // reported.
    if (window_.empty()) return;
    std::string shown, answered;
    bool differs = false;
    for (int32_t row = 0; row < columnHeight(reel); ++row) {
        const auto symbol = getVisibleSymbolDisplayObject(reel, row);
        const std::string cell = symbol ? symbol->name() : std::string();
        const std::string expected = row < static_cast<int32_t>(window_.size()) &&
                                             reel < static_cast<int32_t>(window_[row].size())
                                         ? substituted(reel, window_[row][reel])
                                         : std::string();
        differs = differs || cell != expected;
        shown += (row ? ", " : "") + cell;
        answered += (row ? ", " : "") + expected;
    }
    if (differs)
        debug("reel " + std::to_string(reel) + " landed on " + shown + " where the answer's window shows " + answered);
}

}  // namespace lumi
