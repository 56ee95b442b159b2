#include "core/util/PreloaderProgressTracker.h"

#include "platform/error/Error.h"
#include "platform/error/UncaughtErrors.h"

namespace lumi {

PreloaderProgressTracker& PreloaderProgressTracker::instance() {
    static PreloaderProgressTracker tracker{Token{}};
    return tracker;
}

PreloaderProgressTracker::PreloaderProgressTracker() {
    throw Error("Error: Instantiation failed: Use PreloaderProgressTracker.instance instead of new.");
}

void PreloaderProgressTracker::addBytesLoaded(double bytes) {
    if (countingBytes_) bytesLoaded_ += bytes;
}

double PreloaderProgressTracker::reportMegabytesLoaded() {
    countingBytes_ = false;
    return bytesLoaded_ / 1048576.0;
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

void PreloaderProgressTracker::reset() {
    total_ = 0;
    current_ = 0;
    progress_ = nullptr;
    kill_ = nullptr;
    bytesLoaded_ = 0;
    countingBytes_ = true;
}

void PreloaderProgressTracker::notify() const {
    if (progress_) UncaughtErrors::runGuarded([&] { progress_(current_, total_); });
}

}  // namespace lumi
