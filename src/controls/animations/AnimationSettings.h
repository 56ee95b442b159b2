#pragma once

#include <optional>
#include <string_view>

#include "platform/tween/TweenVars.h"
#include "platform/value/Value.h"

namespace lumi {

class IEvaluator;

// How the settings of a definition become the settings of one made animation. Only the top
// level of a settings object is processed; nested objects (a path) pass untouched:
// - a text beginning with "[" is a random range "[a,b]": a uniform draw from a (included) to b
//   (excluded), anew for each animation made, never given to the evaluator. A text that is
//   not two numbers in that form is left out, and reported once;
// - a text under "ease" stays a curve name (looked up when the tween is made; a name not found
//   leaves the default curve);
// - another text beginning with "(" is the evaluator's result, when there is an evaluator;
// - everything else passes as it is.
class AnimationSettings {
public:
    // A new object: the settings processed, then the values of `vars` (when an object),
    // processed the same way, laid over them.
    static Value process(const Value& settings, const Value& vars, IEvaluator* evaluator);
    // The number a random-range text stands for, drawn now; none when the text is not one.
    static std::optional<double> drawRange(std::string_view text);

    // The settings of a tween, with the callbacks named in them; `extended` tells the kind.
    static TweenVars tweenVars(const Value& processed, bool extended);
    // The same for a timeline or a pause.
    static AnimationVars animationVars(const Value& processed, bool extended);
    // The callbacks that code gives in the settings: "onComplete", "onStart", "onUpdate" and
    // "onReverseComplete", each a function value with its parameters under the same name
    // followed by "Params".
    static void readCallbacks(const Value& processed, AnimationVars& vars);
};

}  // namespace lumi
