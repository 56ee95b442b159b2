#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "platform/display/Sprite.h"

namespace lumi {

class IClock;
class Injector;
class LowFPSSignal;

// Measures the frame rate on every display frame it receives (it must be in the display tree
// to receive them), on the runtime's millisecond clock: the rate of the latest frame and the
// mean of the last NUMBER_OF_FRAMES_TO_AVERAGE. A frame of zero duration counts as an infinite
// rate.
//
// It keeps the time in periods of LOG_TIME, four to a round, but reports nothing: which rate
// such a report would sample is not settled, so it writes no console line, sends no statistic
// and never dispatches its LowFPSSignal.
class FPSTracker : public Sprite {
public:
    static constexpr int NUMBER_OF_FRAMES_TO_AVERAGE = 10;
    static constexpr double LOW_FPS_THRESHOLD = 10;
    static constexpr double LOG_TIME = 15000;

    explicit FPSTracker(const IClock& clock);
    ~FPSTracker() override;

    // The tracker made last that still lives, or none.
    static FPSTracker* instance();

    void inject(Injector& injector);

    // The rate of the latest frame; not a number before the first.
    double fps() const;
    // The mean of the rates kept so far (fewer than ten in the first frames); 0 when that is
    // not a number.
    double averageFps() const;
    // The ring slot the next frame writes.
    int frameIndex() const { return frameIndex_; }
    int periodCount() const { return periodCount_; }
    const std::shared_ptr<LowFPSSignal>& lowFpsSignal() const { return lowFpsSignal_; }

private:
    void onEnterFrame();

    const IClock& clock_;
    std::array<double, NUMBER_OF_FRAMES_TO_AVERAGE> rates_{};
    int filled_ = 0;
    int frameIndex_ = 0;
    int64_t previousFrameMs_;
    mutable double cachedAverage_ = 0;
    mutable bool averageValid_ = false;
    double periodTimerMs_ = 0;
    int periodCount_ = 0;
    std::shared_ptr<LowFPSSignal> lowFpsSignal_;
};

}  // namespace lumi
