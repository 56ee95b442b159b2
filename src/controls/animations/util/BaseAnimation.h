#pragma once

#include <memory>
#include <vector>

#include "controls/animations/util/IAnimation.h"
#include "core/record/Record.h"
#include "platform/value/Value.h"

namespace lumi {

class Animation;
class BaseProcessManager;

// The base of animations built in code. Settings come as a data object: every key that names
// a field of the animation's class (its subclass's included) is copied onto it, other keys are
// left out; subclasses build their timelines afterwards from what was copied. The steps of
// IAnimation do nothing here.
//
// Tweens and timelines of an animation are tracked on its scheduler (so that the scheduler's
// purge, and a mini scheduler's pause and resume, reach them) or, without one, in a table that
// every animation shares and that holds them weakly.
class BaseAnimation : public Record, public IAnimation {
    LUMI_RECORD(BaseAnimation)
public:
    explicit BaseAnimation(const Value& settings = {}, std::shared_ptr<BaseProcessManager> processManager = nullptr);
    ~BaseAnimation() override;

    // Seconds.
    double duration = 1;

    // The scheduler given at construction while it lives; none otherwise.
    std::shared_ptr<BaseProcessManager> processManager() const { return processManager_.lock(); }
    // On the scheduler as an untracked tween, else in the shared table.
    void trackTween(const std::shared_ptr<Animation>& tween);

    // Kills every animation of the shared table and starts a new table.
    static void killAllTimelines();
    // The animations of the shared table that still live.
    static std::vector<std::shared_ptr<Animation>> sharedTimelines();

    void play() override {}
    void stop() override {}
    void restart(bool = false, bool = true) override {}
    void complete(bool = true) override {}
    void kill() override {}

protected:
    // Copies the keys of the settings that name fields of the object's class, converted to
    // their types. A subclass calls it again in its own constructor, where its fields are known.
    void copySettings(const Value& settings);

private:
    std::weak_ptr<BaseProcessManager> processManager_;
};

}  // namespace lumi
