// The drum reel's spin and stop sequence: reel starts, stop requests in order, the landing
// index and the strip rewritten around it, and the stop passed on from one landing to the next.
#include <algorithm>
#include <cmath>

#include "core/schedule/MiniProcessManager.h"
#include "platform/clock/DelayedCall.h"
#include "slots/dataModel/spec/Reel.h"
#include "slots/util/BaseSymbol.h"
#include "slots/util/DrumReel.h"

namespace lumi {

namespace {

using R = ReelRenderData;

}  // namespace

// The delay is in seconds. The callers' lambdas hold a bare this, so the wrapper checks through
// the weak pointer that the engine still exists before it runs them; the engine must therefore be
// owned by a shared_ptr. Without a scheduler the call is dropped.
void DrumReel::schedule(std::function<void()> call, double delay) {
    if (!reelScheduler_) return;
    std::erase_if(pending_, [](const std::shared_ptr<DelayedCall>& c) { return !c || c->isComplete(); });
    std::weak_ptr<ReelEngine> weak = weak_from_this();
    auto made = reelScheduler_->delayCall(
        [weak, call = std::move(call)] {
            if (weak.lock()) call();
        },
        delay);
    if (made) pending_.push_back(std::move(made));
}

// Reel starts not yet run and the requests of an earlier stop are dropped.
void DrumReel::halt() {
    if (reelScheduler_) reelScheduler_->completeAllTweens();
    for (auto& call : pending_)
        if (call && !call->isComplete()) call->cancel();
    pending_.clear();
}

// Marks the reels as awaiting landing and not started before the starts are scheduled, since
// stopReel tells a dropped start from a landed reel by these two lists.
void DrumReel::spin() {
    ReelEngine::spin();
    reelState_ = std::string(STATE_SPINNING);
    stopAllAnimationSymbols();
    debug("reels spinning: " + std::to_string(static_cast<int64_t>(nowMs())));
    const int32_t count = numReels();
    awaitingLanding_.assign(static_cast<std::size_t>(count), true);
    started_.assign(static_cast<std::size_t>(count), false);
    for (int32_t i = 0; i < count; ++i) {
        // Delays count from the spin, not from the previous reel: with 0, 200 and 400 the third
        // reel starts after 0.4 s. A reel without an entry starts with no delay.
        const double ms = i < static_cast<int32_t>(msDelaysBeforeReelStarts.size()) ? msDelaysBeforeReelStarts[i] : 0;
        schedule([this, i] { beginSpin(i); }, ms / 1000);
    }
    onReelsStarted();
}

void DrumReel::beginSpin(int32_t reel) {
    ReelRenderData* data = active(reel);
    if (!data) return;
    // Undoes what an animation may have left on the symbols, up to one row below the window.
    for (int32_t row = 0; row <= columnHeight(reel); ++row) {
        if (const auto symbol = getVisibleSymbolDisplayObject(reel, row)) {
            symbol->setScale(1);
            symbol->setRotation(0);
            symbol->setAlpha(1);
        }
    }
    if (reel < static_cast<int32_t>(started_.size())) started_[reel] = true;
    // Without a wind back there is no cell crossing in stepReel to enable the quick stop, so it is
    // enabled here when the last reel starts.
    if (cockbackAcceleration > 0) {
        data->state = std::string(R::REEL_STATE_SPIN_REQUESTED);
    } else {
        data->state = std::string(R::REEL_STATE_SPINNING);
        if (reel == numReels() - 1) quickStopEnabled_ = true;
    }
    data->tics = 0;
    data->setAnticipating(false);
    data->anticipationWon = false;
    // The lock is applied after the start state so that it overrides it. A top speed of 0 also
    // keeps accelerate from setting the reel in motion.
    if (std::find(reelLocks.begin(), reelLocks.end(), reel) != reelLocks.end()) {
        data->state = std::string(R::REEL_STATE_LOCKED);
        data->speed = 0;
        data->maxSpeed = 0;
    } else {
        data->speed = -cockbackAcceleration;
        data->maxSpeed = maxSpeed;
    }
}

// Chooses how the stop spreads: a quick stop schedules the reels together, otherwise one reel is
// scheduled and each landing brings on the next through passStopOn.
void DrumReel::stop(const std::string& reelSetName, const Window& window, const Value& windowContext,
                    const Outcomes& outcomes, const std::vector<int32_t>& stops, bool quickStop,
                    std::shared_ptr<MachineExtraInfo> machineExtraInfo, bool allowAnticipation) {
    ReelEngine::stop(reelSetName, window, windowContext, outcomes, stops, quickStop, std::move(machineExtraInfo),
                     allowAnticipation);
    // Must come before the stop calls are scheduled, or it would cancel them too.
    halt();
    if (allowAnticipation) {
        checkForAnticipation(window, outcomes);
        if (enableFakeAnticipation) checkForFakeAnticipation(window, outcomes);
    }
    const int32_t count = numReels();
    if (quickStop) {
        for (int32_t i = 0; i < count; ++i) schedule([this, i] { stopReelExplicit(i); }, TOGETHER_DELAY);
    } else {
        int32_t first = 0;
        // The chain begins with the first entry that names a reel: an order of 7, 2, 0 on five
        // reels begins with reel 2. Without such an entry it begins with reel 0.
        if (const auto* order = stopOrderFor(reelSetName_)) {
            const auto valid = std::find_if(order->begin(), order->end(), [count](int32_t r) { return r >= 0 && r < count; });
            if (valid != order->end()) first = *valid;
        }
        if (count > 0) stopNext(first);
    }
    if (reelState_ != STATE_STOPPED) reelState_ = std::string(STATE_STOPPING);
}

// The delay is chosen when the call is scheduled; anticipation that begins later does not change
// it.
void DrumReel::stopNext(int32_t reel) {
    const ReelRenderData* data = active(reel);
    if (!data) return;
    const double ms = data->anticipating() ? msAnticipationDelay : msBetweenReelStops;
    schedule([this, reel] { stopReelExplicit(reel); }, ms / 1000);
}

// Fixes the strip index where the reel will land. stopReelExplicit writes the server's symbols
// round that index afterwards, so the choice here concerns movement and not the result.
void DrumReel::stopReel(int32_t reel) {
    ReelRenderData& data = *active(reel);
    const auto& strip = reelSet_[reel];
    const auto length = strip ? static_cast<int32_t>(strip->symbols().size()) : 0;
    const int32_t position = whole(data.offset);
    const bool unstarted = data.state == R::REEL_STATE_STOPPED && reel < static_cast<int32_t>(awaitingLanding_.size()) &&
                           awaitingLanding_[reel] && !started_[reel];
    if (data.state == R::REEL_STATE_STOPPED && !unstarted) return;
    // A reel already on its way to a stop is left alone unless a quick stop cuts it short.
    if ((data.state == R::REEL_STATE_STOPPING || data.state == R::REEL_STATE_STOP_REQUESTED) && !quickStopRequested_)
        return;
    // The strip may still hold the stretch written for an earlier stop; it is put back before a
    // new one is written elsewhere.
    if (!data.restored) restore(data, reelSetIndex_, reel);
    if (quickStopRequested_ || unstarted || data.state == R::REEL_STATE_LOCKED) {
        // A reel whose start was dropped by the stop lands where it stands, as a locked one.
        data.state = std::string(R::REEL_STATE_STOPPING);
        // With the stop set to the present cell, the stopping step lands the reel in the next
        // frame.
        data.stop = position;
        data.speed = 0;
        if (unstarted) data.maxSpeed = 0;
    } else {
        data.state = std::string(R::REEL_STATE_STOP_REQUESTED);
        // The offset falls while spinning, so the landing cell lies one window height ahead: from
        // position 2 with 3 rows on a strip of 40 it is 39. The 64-bit sum cannot overflow before
        // wrapping.
        data.stop = wrap(int64_t{position} - columnHeight(reel), length);
    }
}

// stopReel comes first because the rewrite is centred on the stop it sets. Clearing the restored
// flag makes the next spin or stop put the strip back.
void DrumReel::stopReelExplicit(int32_t reel) {
    ReelRenderData* data = active(reel);
    if (!data) return;
    stopReel(reel);
    data->restored = false;
    // The landed window shows the machine strip from the server's stop, with its neighbours.
    const auto& machine = reelSet_[reel] ? reelSet_[reel]->symbols() : std::vector<std::string>();
    // The shorter of the two strips bounds both indices below.
    const auto length = static_cast<int32_t>(std::min(machine.size(), data->symbols.size()));
    if (length == 0 || reel >= static_cast<int32_t>(stops_.size())) return;
    const int32_t h = columnHeight(reel), padding = visibleRowCountPadding;
    // With 3 rows, padding 2 and a server stop of 12, machine cells 10 to 16 are copied. At a
    // landing index of 39 on a strip of 40 they go to 37, 38, 39, 0, 1, 2 and 3.
    for (int32_t r = -padding; r < h + padding; ++r)
        data->symbols[wrap(int64_t{data->stop} + r, length)] = machine[wrap(int64_t{stops_[reel]} + r, length)];
}

void DrumReel::passStopOn(int32_t reel) {
    const int32_t count = numReels();
    const auto* order = stopOrderFor(reelSetName_);
    // An empty list names no order: the reels stop in index order.
    if (!order || order->empty()) {
        if (reel < count - 1) stopNext(reel + 1);
        return;
    }
    // Entries naming no reel of the set are passed over.
    std::vector<int32_t> listed;
    // Repeats are dropped as well, since a reel listed twice would make the search below find its
    // first place again and run the chain in a circle.
    for (int32_t r : *order)
        if (r >= 0 && r < count && std::find(listed.begin(), listed.end(), r) == listed.end()) listed.push_back(r);
    const auto at = std::find(listed.begin(), listed.end(), reel);
    // Reels missing from the list are stopped together at the end and have no successor.
    if (at == listed.end()) return;
    if (at + 1 != listed.end()) {
        stopNext(*(at + 1));
        return;
    }
    // After the last listed reel the remaining ones stop at once: the order 2, 0 on four reels
    // ends with 1 and 3 together.
    if (static_cast<int32_t>(listed.size()) >= count) return;
    for (int32_t i = 0; i < count; ++i)
        if (std::find(listed.begin(), listed.end(), i) == listed.end())
            schedule([this, i] { stopReelExplicit(i); }, TOGETHER_DELAY);
}

}  // namespace lumi
