#pragma once

#include <cstdint>

namespace lumi {

class IClock;

// A stopwatch of whole seconds on the runtime's millisecond clock. Each fold of the running
// interval into the total (stop, or a read while running) drops its fraction of a second.
class ElapsedTimer {
public:
    explicit ElapsedTimer(const IClock& clock, bool autoStart = true);

    void start();
    void stop();
    // Folds the running interval first when running.
    int32_t elapsedSeconds();
    // The total to 0; running or stopped as before.
    void reset();
    bool running() const { return startMs_ >= 0; }

private:
    const IClock& clock_;
    int32_t elapsed_ = 0;
    int64_t startMs_ = -1;
};

}  // namespace lumi
