#pragma once

#include <memory>
#include <string>
#include <vector>

#include "controls/animations/AnimationData.h"
#include "controls/animations/AnimationTargets.h"
#include "core/record/JsonCreator.h"
#include "core/record/Record.h"
#include "platform/value/Value.h"
#include "screen/util/AnimationManager.h"

namespace lumi {

class Animation;
class IEvaluator;
class ReflectRegistry;

// One named animation definition, parsed once from its JSON object, and the maker of live
// animations from it: a tween, a from/to tween, a timeline of children or a pause, bound to
// targets found by name in a target source.
//
// Parsing works on a deep copy (the resource's containers are shared by reference and stay as
// they are). "duration", "position", "stagger" and "timeScale" texts are evaluated once, here;
// other settings are processed at every making (AnimationSettings). A definition is kind-less
// only when it is itself a label, function-call or sound entry: it is then a basic timeline
// holding that entry, and the entry's keys stay its settings too (its "delay" counts twice).
//
// Failures raise lumi::Error: "Unknown tween type (case-sensitive): " + the kind text,
// "Animation data entry missing 'tweenType' or '_type'", and, when making from a definition
// whose kind is none of the five, "Unsupported tween type: " + the kind.
class AnimationTween : public Record, public JsonCreator, public AnimationData {
    LUMI_RECORD(AnimationTween)

    static constexpr const char* TWEEN = "motion.Tween";
    static constexpr const char* TWEEN_PLUS = "motion.TweenPlus";
    static constexpr const char* TIMELINE = "motion.Timeline";
    static constexpr const char* TIMELINE_PLUS = "motion.TimelinePlus";
    static constexpr const char* PAUSE = "motion.Pause";

    AnimationTween() = default;
    // A JSON object or a JSON text, parsed with the evaluator; or a Value holding another
    // AnimationTween, whose fields are copied (and nothing else happens).
    explicit AnimationTween(const Value& definition, IEvaluator* evaluator = nullptr);
    // A copy of every field; the children are shared.
    AnimationTween(const AnimationTween& other) = default;
    AnimationTween& operator=(const AnimationTween& other) = default;

    std::string type;
    std::string name;
    // The settings object; none when "from" or "to" was given.
    Value data;
    Value from;
    Value to;
    std::string align = "normal";
    double stagger = 0;
    double timeScale = 1;
    double duration = 1;  // seconds
    // A text, a list of texts, or none.
    Value target;
    // Seconds from the timeline's start, or "+=N".
    Value position = Value("+=0");
    std::vector<std::shared_ptr<AnimationData>> tweens;

    bool stopCurrent() const override { return stopCurrent_; }
    void setStopCurrent(bool stop) { stopCurrent_ = stop; }

    // A new animation for the target source, `vars` laid over the settings, running at once on
    // the global tween clock unless its settings say paused; none when a basic to-tween finds
    // no target. A definition with settings made with no source at all animates the shared
    // empty object and marks its own settings paused, so this and every later making starts
    // paused. With an owner in the source the animation dies with it.
    std::shared_ptr<Animation> createTween(const AnimationTarget& targets, const Value& vars = {},
                                           IEvaluator* evaluator = nullptr);
    // What the definition's target (or the given one) stands for in the source.
    AnimationTargets getTarget(const AnimationTarget& targets, const Value& target = {}) const;

private:
    bool stopCurrent_ = true;
    IEvaluator* evaluator_ = nullptr;

    void parse(const Value& object);
    void takeFields(Object& definition);
    std::shared_ptr<AnimationData> childFrom(const Value& entry) const;
    std::shared_ptr<Animation> make(const AnimationTarget& source, const Value& vars, IEvaluator* evaluator,
                                    const std::shared_ptr<const ReflectRegistry>& registry, std::weak_ptr<void> owner);
    std::shared_ptr<Animation> makeTween(const AnimationTarget& source, const Value& vars, IEvaluator* evaluator,
                                         const std::shared_ptr<const ReflectRegistry>& registry, bool extended,
                                         std::weak_ptr<void> owner);
    void addChildren(class Timeline& timeline, const AnimationTarget& source, IEvaluator* evaluator,
                     const std::shared_ptr<const ReflectRegistry>& registry);
};

}  // namespace lumi
