#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "platform/event/Connection.h"

namespace lumi {

// An element that shows one skeleton of the skeletal runtime (the controls library's
// SkeletonAnimationElement), as the tree walks of AnimationUtil play it. Resetting is also its
// IAnimationStoppable stop.
class ISkeletalAnimationElement {
public:
    using Callback = std::function<void()>;

    virtual ~ISkeletalAnimationElement() = default;

    // Takes the skin when the skeleton has one of that name; otherwise nothing changes.
    virtual void setSkin(std::string_view name) = 0;
    // "empty", the name of no animation, counts as known.
    virtual bool hasAnimation(std::string_view name) const = 0;
    // Called at each completion of any track's animation until the connection is dropped or
    // the element is reset.
    virtual Connection addOnComplete(Callback callback) = 0;
    // Plays the animation on the main track (a name the skeleton lacks plays nothing) and starts
    // the skeleton moving; `loop` replaces the element's loop flag when given.
    virtual void playAnimation(std::string_view name, std::optional<bool> loop) = 0;
    // Drops the completion listeners, clears the tracks and returns to the setup pose.
    virtual void reset() = 0;
    // Seconds; 0 for a name the skeleton lacks.
    virtual double getDuration(std::string_view name) const = 0;
    // The main track's animation ("empty" for none); elements that keep no name say "empty".
    virtual std::string_view currentAnimation() const { return "empty"; }
    // Plays the animation from the ratio of its length at the time scale; elements that cannot
    // seek play it from its start.
    virtual void playAnimationAt(std::string_view name, double ratio, std::optional<bool> loop, double timeScale) {
        (void)ratio;
        (void)timeScale;
        playAnimation(name, loop);
    }
};

}  // namespace lumi
