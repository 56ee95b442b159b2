#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/tween/Ease.h"
#include "platform/tween/TweenTarget.h"
#include "platform/value/Value.h"

namespace lumi {

class BaseAnimation;
class BlackjackCard;
class FunctionValue;
class Timeline;
struct AnimationVars;

// The timelines of one card animation, made paused on the game's tween clock and tracked by
// the animation (on its scheduler, or in the shared table), driven together by the five steps
// of the animation. The timelines hold what their callbacks need, so an animation let go
// after `play` still runs to its end.
class CardTimelines {
public:
    // A new paused timeline; `completion` (when given) is called with `params` when it ends.
    std::shared_ptr<Timeline> add(BaseAnimation& owner, const std::shared_ptr<FunctionValue>& completion = nullptr,
                                  const Value& params = Value());

    void play();
    void stop();
    // Jumps every timeline to its end and kills it; callbacks on the way run only when events
    // are not suppressed.
    void complete(bool suppressEvents);
    void kill();

    const std::vector<std::shared_ptr<Timeline>>& timelines() const { return timelines_; }

    // A card as what its tweens move.
    static TweenTarget target(const std::shared_ptr<BlackjackCard>& card);
    // The curve of an ease setting; an empty or unknown name gives quadratic ease-out.
    static Ease ease(std::string_view name);
    // A number setting the caller left out (NaN) stands for the card's value at construction.
    static double given(double setting, double current);
    // Reports an animation made without a card it needs.
    static void reportMissing(std::string_view animation, std::string_view what);

private:
    std::vector<std::shared_ptr<Timeline>> timelines_;
};

}  // namespace lumi
