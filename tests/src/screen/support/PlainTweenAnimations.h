/*
 * Gives tests an animation manager that turns simple JSON definitions into real tweens. Each tween
 * is added to the clock passed in, so a test moves the animations on by advancing that clock.
 */
#pragma once

#include <memory>

#include "platform/tween/DisplayTweenProperties.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenClock.h"
#include "platform/tween/TweenVars.h"
#include "screen/util/AnimationManager.h"

namespace lumi::testing {

// Plays the bundle's tweens: a definition's "target" control moves from "from" to "to" (or to
// its other numeric settings) over "duration" seconds.
class PlainTweenAnimations : public AnimationManager {
public:
    explicit PlainTweenAnimations(TweenClock& clock) : clock_(clock) {}

protected:
    std::shared_ptr<Animation> createAnimation(const Value& definition, const AnimationTarget& target, const Value&,
                                               IEvaluator*) override {
        const auto name = definition["target"].asString();
        // An object given directly wins over the definition's target name, which is looked up
        // through the resolver. If neither gives an object, nothing is played.
        auto object = target.object ? target.object : (name && target.resolver ? target.resolver(*name) : nullptr);
        if (!object) return nullptr;
        const double duration = definition["duration"].asNumber().value_or(1);
        TweenVars to = definition["to"].asObject() ? TweenVars::fromValue(definition["to"]) : TweenVars();
        // The settings beside the target are read only when there is no "to" object; the two are
        // not merged.
        if (!definition["to"].asObject()) {
            for (const char* key : {"alpha", "x", "y", "scaleX", "scaleY"}) {
                if (auto v = definition[key].asNumber()) to.set(key, *v);
            }
        }
        std::shared_ptr<Tween> tween =
            definition["from"].asObject()
                ? Tween::make({TweenTarget(object)}, duration, to, Tween::Form::FromTo, TweenVars::fromValue(definition["from"]))
                : Tween::make({TweenTarget(object)}, duration, to);
        clock_.add(tween);
        return tween;
    }

private:
    // Held by reference, so the clock must outlive this manager.
    TweenClock& clock_;
};

}  // namespace lumi::testing
