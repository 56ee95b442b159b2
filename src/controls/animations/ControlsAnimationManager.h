#pragma once

#include "screen/util/AnimationManager.h"

namespace lumi {

// The animation engine's manager: every definition of a screen's "Animation" resource becomes
// an AnimationTween when registered, and plays make live tweens and timelines from it. The
// controls library's first start-up step makes it the manager of every screen and sub-view.
class ControlsAnimationManager : public AnimationManager {
protected:
    // Parses the definition; its errors are raised to the caller of initialize.
    Value parseDefinition(std::string_view name, const Value& raw, IEvaluator* evaluator) override;
    std::shared_ptr<Animation> createAnimation(const Value& definition, const AnimationTarget& target, const Value& vars,
                                               IEvaluator* evaluator) override;
};

}  // namespace lumi
