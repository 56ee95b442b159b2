#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/tween/AnimationVars.h"
#include "platform/tween/BezierSettings.h"
#include "platform/tween/Ease.h"

namespace lumi {

// One property a tween moves: to (or from) `value`, or by `value` from the property's value at
// the start when `relative` (data writes that as "+=N" or "-=N").
struct TweenProperty {
    std::string name;
    double value = 0;
    bool relative = false;
};

// The settings of a tween: the shared ones, the properties, the curve and an optional path.
struct TweenVars : AnimationVars {
    TweenVars();

    std::vector<TweenProperty> properties;
    std::optional<Ease> ease;  // none: the default curve
    std::optional<BezierSettings> bezier;
    // Render the start values when the tween is made; from-tweens do unless told otherwise.
    std::optional<bool> immediateRender;

    TweenVars& set(std::string name, double value) {
        properties.push_back({std::move(name), value, false});
        return *this;
    }
    TweenVars& by(std::string name, double delta) {
        properties.push_back({std::move(name), delta, true});
        return *this;
    }
    TweenVars& withEase(Ease e) {
        ease = e;
        return *this;
    }
    TweenVars& withDelay(double seconds) {
        delay = seconds;
        return *this;
    }

    // Builds the settings from a data object: the shared settings, "ease" (a curve name;
    // unknown names give the default), "immediateRender", "bezier" (an object with "values",
    // "type" ("thru" or "quadratic"), "curviness", "autoRotate" (true, or an added angle in
    // radians) and "ease", or just the list of points) and, for every other key, a property:
    // a number, a numeric text, or "+=N" / "-=N". Keys that fit none of these are appended to
    // `ignored` (callbacks named in data are the caller's to resolve).
    static TweenVars fromValue(const Value& settings, std::vector<std::string>* ignored = nullptr);
    // A property value as data writes it; none when it is not one.
    static std::optional<TweenProperty> propertyFromValue(const std::string& name, const Value& v);
};

}  // namespace lumi
