/*
 * Wraps a raw definition as an AnimationTween inside a Value, and later unwraps that Value to
 * start a live animation from it.
 */
#include "controls/animations/ControlsAnimationManager.h"

#include "controls/animations/AnimationTween.h"
#include "platform/tween/Animation.h"

namespace lumi {

Value ControlsAnimationManager::parseDefinition(std::string_view, const Value& raw, IEvaluator* evaluator) {
    return Value(std::make_shared<AnimationTween>(raw, evaluator));
}

std::shared_ptr<Animation> ControlsAnimationManager::createAnimation(const Value& definition,
                                                                     const AnimationTarget& target, const Value& vars,
                                                                     IEvaluator* evaluator) {
    const auto tween = definition.asHost<AnimationTween>();
    // A definition that holds anything other than an AnimationTween gives null, not an error.
    return tween ? tween->createTween(target, vars, evaluator) : nullptr;
}

}  // namespace lumi
