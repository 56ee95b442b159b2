/*
 * Stores each new count, total or progress function before notifying, so the function receives the
 * current pair even when a value is unchanged.
 */
#include "core/util/PreloaderProgressTracker.h"

#include "platform/error/UncaughtErrors.h"

namespace lumi {

PreloaderProgressTracker& PreloaderProgressTracker::instance() {
    static PreloaderProgressTracker tracker;
    return tracker;
}

void PreloaderProgressTracker::setTotalProgress(double total) {
    total_ = total;
    notify();
}

void PreloaderProgressTracker::setCurrentProgress(double current) {
    current_ = current;
    notify();
}

void PreloaderProgressTracker::setPreloaderProgressFunction(ProgressFunction f) {
    progress_ = std::move(f);
    notify();
}

// Assigning over the one instance zeroes both numbers and empties both hooks without notifying;
// references from instance() stay valid.
void PreloaderProgressTracker::reset() { *this = PreloaderProgressTracker(); }

void PreloaderProgressTracker::notify() const {
    // Calling an empty std::function would throw.
    if (progress_) UncaughtErrors::runGuarded([&] { progress_(current_, total_); });
}

}  // namespace lumi
