#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lumi {

// An easing curve: maps the linear progress of a tween, 0 to 1, to the eased progress. Curves
// are plain functions, so an Ease is a cheap value.
//
// Names are a family and a variant joined by a dot: "Linear.easeNone"; "Quad", "Cubic",
// "Quart", "Quint", "Strong" (the same curve as Quint), "Sine", "Expo", "Circ", "Back",
// "Elastic" and "Bounce", each with ".easeIn", ".easeOut" and ".easeInOut"; the power aliases
// "Power0" (linear) to "Power4" (quintic) with the same variants and their short forms
// "power1", "power1.in", "power1.out", "power1.inOut" (the bare name is the ease-out).
class Ease {
public:
    using Function = double (*)(double);

    // The default curve, quadratic ease-out.
    Ease();
    explicit Ease(Function f) : fn_(f) {}

    double operator()(double t) const { return fn_(t); }
    Function function() const { return fn_; }
    bool operator==(const Ease& other) const { return fn_ == other.fn_; }

    static std::optional<Ease> find(std::string_view name);
    // The curve of that name, or the default when there is none: unknown names fall back
    // quietly, as the data that names curves is the designers'.
    static Ease named(std::string_view name);
    static Ease defaultEase();
    static Ease linear();
    static std::vector<std::string> names();

private:
    Function fn_;
};

}  // namespace lumi
