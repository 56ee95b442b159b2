#pragma once

#include <functional>

namespace lumi {

// Boot progress: a count towards a total that nothing displays (the progress function of the
// native root shows nothing) and the hook that removes the native splash, which the game calls
// once it first becomes interactive. One instance, reached through instance().
class PreloaderProgressTracker {
public:
    using ProgressFunction = std::function<void(double current, double total)>;

    static PreloaderProgressTracker& instance();

    double totalProgress() const { return total_; }
    void setTotalProgress(double total);
    double currentProgress() const { return current_; }
    void setCurrentProgress(double current);
    // Adds one; the count may pass the total.
    void incrementProgress() { setCurrentProgress(current_ + 1); }
    // Called with (current, total) now and on every change.
    void setPreloaderProgressFunction(ProgressFunction f);

    const std::function<void()>& killPreloaderFunction() const { return kill_; }
    void setKillPreloaderFunction(std::function<void()> kill) { kill_ = std::move(kill); }

    // Back to the state at start, for tests.
    void reset();

private:
    PreloaderProgressTracker() = default;
    void notify() const;

    double total_ = 0;
    double current_ = 0;
    ProgressFunction progress_;
    std::function<void()> kill_;
};

}  // namespace lumi
