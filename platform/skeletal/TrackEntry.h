#pragma once

#include <functional>
#include <memory>

#include "platform/event/Connection.h"
#include "platform/signal/Signal.h"
#include "platform/skeletal/SkeletalAnimation.h"

namespace lumi {

// One animation playing on one track of an AnimationState (or the empty animation, which
// plays nothing). Times are seconds.
//
// Where the animation stands follows from the track time: looping, animationStart plus the
// track time modulo (animationEnd - animationStart); not looping, animationStart plus the
// track time, held at animationEnd, so the last pose stays. Seeking is writing trackTime; a
// timeScale of 0 holds the pose.
class TrackEntry {
public:
    TrackEntry(int track, const SkeletalAnimation* animation, bool loop);

    int trackIndex() const { return track_; }
    // None for the empty animation.
    const SkeletalAnimation* animation() const { return animation_; }
    bool loop() const { return loop_; }
    void setLoop(bool on) { loop_ = on; }

    double trackTime() const { return trackTime_; }
    // A time before the end makes a finished non-looping entry complete again when it
    // reaches the end. Values that are not finite are ignored.
    void setTrackTime(double seconds);
    double timeScale() const { return timeScale_; }
    void setTimeScale(double scale);
    double animationStart() const { return animationStart_; }
    void setAnimationStart(double seconds);
    double animationEnd() const { return animationEnd_; }
    void setAnimationEnd(double seconds);
    // The time within the animation that the pose shows.
    double animationTime() const;

    // Called at the end of a non-looping animation (once) and at every loop end of a looping
    // one, after the state's update has moved every track.
    Connection addCompleteListener(std::function<void(TrackEntry&)> listener);
    void clearListeners() { complete_.removeAll(); }

private:
    friend class AnimationState;

    // Advances the track time; true when a completion is due.
    bool advance(double seconds);

    int track_;
    const SkeletalAnimation* animation_;
    bool loop_;
    double trackTime_ = 0;
    double timeScale_ = 1;
    double animationStart_ = 0;
    double animationEnd_ = 0;
    bool completed_ = false;
    Signal<TrackEntry&> complete_;
};

}  // namespace lumi
