#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "controls/animations/util/BaseAnimation.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenTarget.h"
#include "platform/value/Value.h"

namespace lumi {

class BlackjackCard;
class FunctionValue;
class Timeline;

// The base of the card animations: their timelines, made paused on the game's tween clock and
// tracked as the base tracks tweens (on the scheduler, or in the shared table), and driven
// together by the steps of IAnimation. The timelines hold what their callbacks need, so an
// animation let go after play() still runs to its end; restart does nothing.
class CardAnimation : public BaseAnimation {
public:
    using BaseAnimation::BaseAnimation;

    const std::vector<std::shared_ptr<Timeline>>& timelines() const { return timelines_; }

    // Starts or resumes every timeline.
    void play() override;
    // Holds every timeline where it is.
    void stop() override;
    // Jumps every timeline to its end and kills it; the callbacks on the way (face changes,
    // pivot steps, the completion) run only when events are not suppressed.
    void complete(bool suppressEvents = true) override;
    // Stops every timeline for good where it is.
    void kill() override;

protected:
    // A new paused timeline; `completion` (when given) is called with the values of the list
    // `params` when it ends.
    std::shared_ptr<Timeline> addTimeline(const std::shared_ptr<FunctionValue>& completion = nullptr,
                                          const Value& params = Value());

    // A card as what its tweens move.
    static TweenTarget target(const std::shared_ptr<BlackjackCard>& card);
    // The curve of an ease setting; an empty or unknown name gives quadratic ease-out.
    static Ease ease(std::string_view name);
    // A number setting the caller left out (NaN) stands for the card's value at construction.
    static double given(double setting, double current);
    // Reports an animation made without a card it needs (only when settings were given: one
    // made by name without any stays quiet).
    static void reportMissing(const Value& settings, std::string_view animation, std::string_view what);

private:
    std::vector<std::shared_ptr<Timeline>> timelines_;
};

}  // namespace lumi
