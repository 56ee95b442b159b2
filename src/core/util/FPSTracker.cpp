/*
 * Turns the time between enter-frame events into rates kept in a ring of ten slots. Each frame
 * writes one slot and marks the cached average stale; averageFps() recomputes it only when asked.
 */
#include "core/util/FPSTracker.h"

#include <cmath>
#include <limits>

#include "core/signals/LowFPSSignal.h"
#include "platform/event/Event.h"
#include "platform/inject/Injector.h"
#include "platform/time/IClock.h"

namespace lumi {
namespace {

FPSTracker*& current() {
    static FPSTracker* tracker = nullptr;
    return tracker;
}

}  // namespace

FPSTracker::FPSTracker(const IClock& clock) : clock_(clock), previousFrameMs_(clock.monotonicMs()) {
    current() = this;
    // Listens to itself, so the listener dies with it.
    addEventListener(Event::ENTER_FRAME, [this](Event&) { onEnterFrame(); });
}

FPSTracker::~FPSTracker() {
    // A newer tracker may have taken the place, and it must stay registered.
    if (current() == this) current() = nullptr;
}

FPSTracker* FPSTracker::instance() { return current(); }

void FPSTracker::inject(Injector& injector) { injector.fill(lowFpsSignal_); }

void FPSTracker::onEnterFrame() {
    const int64_t now = clock_.monotonicMs();
    const double delta = static_cast<double>(now - previousFrameMs_);
    // A 16 ms frame gives 62.5. An infinite rate makes the average infinite until its slot is
    // overwritten.
    rates_[frameIndex_] = delta == 0 ? std::numeric_limits<double>::infinity() : 1000.0 / delta;
    if (filled_ < NUMBER_OF_FRAMES_TO_AVERAGE) ++filled_;
    frameIndex_ = (frameIndex_ + 1) % NUMBER_OF_FRAMES_TO_AVERAGE;
    previousFrameMs_ = now;
    averageValid_ = false;

    periodTimerMs_ += delta;
    // A loop, because one long frame can span several periods: 35000 ms counts two and carries
    // 5000.
    while (periodTimerMs_ >= LOG_TIME) {
        periodTimerMs_ -= LOG_TIME;
        if (++periodCount_ >= 4) periodCount_ = 0;
    }
}

double FPSTracker::fps() const {
    if (filled_ == 0) return std::numeric_limits<double>::quiet_NaN();
    const int last = (frameIndex_ + NUMBER_OF_FRAMES_TO_AVERAGE - 1) % NUMBER_OF_FRAMES_TO_AVERAGE;
    return rates_[last];
}

double FPSTracker::averageFps() const {
    if (!averageValid_) {
        double sum = 0;
        for (int i = 0; i < filled_; ++i) sum += rates_[i];
        // This averages rates, not time: frames of 10 and 40 ms give (100 + 25) / 2 = 62.5.
        const double mean = sum / filled_;  // 0 / 0 before the first frame
        cachedAverage_ = std::isnan(mean) ? 0 : mean;
        averageValid_ = true;
    }
    return cachedAverage_;
}

}  // namespace lumi
