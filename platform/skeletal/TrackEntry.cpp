/*
 * Keeps a track clock and maps it to a time within the animation. The advance method moves the
 * clock and reports whether a completion is due, working from the same range and loop flag that
 * animationTime reads.
 */
#include "platform/skeletal/TrackEntry.h"

#include <algorithm>
#include <cmath>

namespace lumi {

TrackEntry::TrackEntry(int track, const SkeletalAnimation* animation, bool loop)
    : track_(track), animation_(animation), loop_(loop), animationEnd_(animation ? animation->duration : 0) {}

void TrackEntry::setTrackTime(double seconds) {
    if (!std::isfinite(seconds)) return;
    trackTime_ = seconds;
    if (trackTime_ < animationEnd_ - animationStart_) completed_ = false;
}

void TrackEntry::setTimeScale(double scale) {
    if (std::isfinite(scale)) timeScale_ = scale;
}

void TrackEntry::setAnimationStart(double seconds) {
    if (std::isfinite(seconds)) animationStart_ = seconds;
}

void TrackEntry::setAnimationEnd(double seconds) {
    if (std::isfinite(seconds)) animationEnd_ = seconds;
}

double TrackEntry::animationTime() const {
    const double length = animationEnd_ - animationStart_;
    if (loop_ && length > 0) {
        double t = std::fmod(trackTime_, length);
        // fmod keeps the sign of the track time, so a negative remainder is shifted up: with
        // length 2, -0.5 becomes 1.5.
        if (t < 0) t += length;
        return animationStart_ + t;
    }
    return std::min(animationStart_ + std::max(trackTime_, 0.0), animationEnd_);
}

Connection TrackEntry::addCompleteListener(std::function<void(TrackEntry&)> listener) {
    return complete_.add(std::move(listener));
}

bool TrackEntry::advance(double seconds) {
    const double before = trackTime_;
    if (std::isfinite(seconds)) trackTime_ += seconds * timeScale_;
    if (!animation_) return false;
    const double length = animationEnd_ - animationStart_;
    // Compares whole loops before and after the step: with length 2, going from 1.5 to 2.5 moves
    // the floor from 0 to 1 and completes, while running backwards does not.
    if (loop_) {
        // A long frame that crosses several loop ends still completes once.
        return length > 0 && std::floor(trackTime_ / length) > std::floor(before / length);
    }
    if (completed_ || trackTime_ < length) return false;
    completed_ = true;
    return true;
}

}  // namespace lumi
