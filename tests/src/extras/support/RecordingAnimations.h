#pragma once

// Plain tweens for a screen's animations, each written to a log as "play <name>" by the
// definition's "name" when it plays.

#include <memory>
#include <string>

#include "src/screen/support/PlainTweenAnimations.h"
#include "src/screen/view/ScreenFixture.h"

namespace lumi::testing {

// The log of the extras' beds, cleared by each bed.
inline Lines& pickLog() {
    static Lines lines;
    return lines;
}

class RecordingAnimations : public PlainTweenAnimations {
public:
    RecordingAnimations(TweenClock& clock, Lines& log) : PlainTweenAnimations(clock), log_(log) {}

protected:
    std::shared_ptr<Animation> createAnimation(const Value& definition, const AnimationTarget& target,
                                               const Value& vars, IEvaluator* evaluator) override {
        if (auto name = definition["name"].asString()) log_.push_back("play " + std::string(*name));
        return PlainTweenAnimations::createAnimation(definition, target, vars, evaluator);
    }

private:
    Lines& log_;
};

}  // namespace lumi::testing
