/*
 * Easing curves as plain functions from linear progress to eased progress, and one table that
 * finds them by name. Each curve gives 0 at 0 and 1 at 1, apart from rounding. The Back and
 * Elastic curves leave that range in between, so code that uses eased values must bear overshoot.
 * The table is built on first use and not changed afterwards; find, named and names read it.
 */
#include "platform/tween/Ease.h"

#include <cmath>
#include <numbers>
#include <unordered_map>

namespace lumi {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kBack = 1.70158;  // overshoot of about 10 percent

double linear(double t) { return t; }

template <int N>
double powIn(double t) {
    return std::pow(t, N);
}
template <int N>
double powOut(double t) {
    return 1 - std::pow(1 - t, N);
}
template <int N>
double powInOut(double t) {
    // Each half is the ease-in squeezed into half the time and half the height, the second turned
    // round, so they meet at 0.5. With N = 2, t = 0.25 gives 2 * 0.0625 = 0.125 and t = 0.75 gives
    // 1 - 0.25 / 2 = 0.875.
    return t < 0.5 ? std::pow(2.0, N - 1) * std::pow(t, N) : 1 - std::pow(-2 * t + 2, N) / 2;
}

double sineIn(double t) { return 1 - std::cos(t * kPi / 2); }
double sineOut(double t) { return std::sin(t * kPi / 2); }
double sineInOut(double t) { return -(std::cos(kPi * t) - 1) / 2; }

// The power never reaches 0: at t = 0 it is 2^-10, about 0.001. The guard makes the curve start
// exactly at 0, as the one in expoOut makes it end exactly at 1.
double expoIn(double t) { return t <= 0 ? 0 : std::pow(2.0, 10 * t - 10); }
double expoOut(double t) { return t >= 1 ? 1 : 1 - std::pow(2.0, -10 * t); }
double expoInOut(double t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    return t < 0.5 ? std::pow(2.0, 20 * t - 10) / 2 : (2 - std::pow(2.0, -20 * t + 10)) / 2;
}

// The max keeps the root's argument from falling below 0 for a t outside 0 to 1, which would give
// NaN.
double circIn(double t) { return 1 - std::sqrt(std::max(0.0, 1 - t * t)); }
double circOut(double t) { return std::sqrt(std::max(0.0, 1 - (t - 1) * (t - 1))); }
double circInOut(double t) {
    return t < 0.5 ? (1 - std::sqrt(std::max(0.0, 1 - 4 * t * t))) / 2
                   : (std::sqrt(std::max(0.0, 1 - (-2 * t + 2) * (-2 * t + 2))) + 1) / 2;
}

double backIn(double t) { return (kBack + 1) * t * t * t - kBack * t * t; }
// backIn mirrored in time and value, so the overshoot comes near the end, above 1.
double backOut(double t) {
    const double u = t - 1;
    return 1 + (kBack + 1) * u * u * u + kBack * u * u;
}
double backInOut(double t) {
    // Raised because each half is drawn at half height, which would otherwise shrink the
    // overshoot.
    constexpr double s = kBack * 1.525;
    return t < 0.5 ? (std::pow(2 * t, 2) * ((s + 1) * 2 * t - s)) / 2
                   : (std::pow(2 * t - 2, 2) * ((s + 1) * (t * 2 - 2) + s) + 2) / 2;
}

// Amplitude 1, period 0.3 of the unit interval (0.45 for the in-out variant).
double elasticIn(double t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    return -std::pow(2.0, 10 * t - 10) * std::sin((t * 10 - 10.75) * (2 * kPi / 3));
}
double elasticOut(double t) {
    // At t = 1 the formula gives about 1.0005, so without the guard a finished tween would rest
    // just off its end value.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    return std::pow(2.0, -10 * t) * std::sin((t * 10 - 0.75) * (2 * kPi / 3)) + 1;
}
double elasticInOut(double t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    constexpr double c = 2 * kPi / 4.5;
    return t < 0.5 ? -(std::pow(2.0, 20 * t - 10) * std::sin((20 * t - 11.125) * c)) / 2
                   : (std::pow(2.0, -20 * t + 10) * std::sin((20 * t - 11.125) * c)) / 2 + 1;
}

// Four arcs of one parabola. As n is d squared, the first reaches 1 at t = 1 / d; the others are
// shifted and lifted so that each touches 1 at both ends. For t = 0.5 the second applies: 0.5 -
// 1.5 / 2.75 = -0.04545, its square times n is 0.015625, plus 0.75 gives 0.765625.
double bounceOut(double t) {
    constexpr double n = 7.5625;
    constexpr double d = 2.75;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5 / d;
        return n * t * t + 0.75;
    }
    if (t < 2.5 / d) {
        t -= 2.25 / d;
        return n * t * t + 0.9375;
    }
    t -= 2.625 / d;
    return n * t * t + 0.984375;
}
double bounceIn(double t) { return 1 - bounceOut(1 - t); }
double bounceInOut(double t) { return t < 0.5 ? (1 - bounceOut(1 - 2 * t)) / 2 : (1 + bounceOut(2 * t - 1)) / 2; }

struct Variants {
    Ease::Function in, out, inOut;
};

const std::unordered_map<std::string, Ease::Function>& table() {
    static const std::unordered_map<std::string, Ease::Function> t = [] {
        std::unordered_map<std::string, Ease::Function> m;
        auto family = [&m](const std::string& name, Variants v) {
            m[name + ".easeIn"] = v.in;
            m[name + ".easeOut"] = v.out;
            m[name + ".easeInOut"] = v.inOut;
        };
        const Variants lin{linear, linear, linear};
        // The index is the degree less one, which is also the number in the "Power" names:
        // powers[2] is cubic and becomes "Power2".
        const Variants powers[] = {lin,
                                   {powIn<2>, powOut<2>, powInOut<2>},
                                   {powIn<3>, powOut<3>, powInOut<3>},
                                   {powIn<4>, powOut<4>, powInOut<4>},
                                   {powIn<5>, powOut<5>, powInOut<5>}};
        family("Linear", lin);
        m["Linear.easeNone"] = linear;
        family("Quad", powers[1]);
        family("Cubic", powers[2]);
        family("Quart", powers[3]);
        family("Quint", powers[4]);
        family("Strong", powers[4]);
        family("Sine", {sineIn, sineOut, sineInOut});
        family("Expo", {expoIn, expoOut, expoInOut});
        family("Circ", {circIn, circOut, circInOut});
        family("Back", {backIn, backOut, backInOut});
        family("Elastic", {elasticIn, elasticOut, elasticInOut});
        family("Bounce", {bounceIn, bounceOut, bounceInOut});
        for (int i = 0; i <= 4; ++i) {
            const std::string n = std::to_string(i);
            family("Power" + n, powers[i]);
            m["power" + n] = powers[i].out;
            m["power" + n + ".in"] = powers[i].in;
            m["power" + n + ".out"] = powers[i].out;
            m["power" + n + ".inOut"] = powers[i].inOut;
        }
        m["Power0.easeNone"] = linear;
        return m;
    }();
    return t;
}

}  // namespace

// The table holds this same function as "Quad.easeOut" and "power1", so the default compares equal
// to an Ease found by either name.
Ease::Ease() : fn_(powOut<2>) {}

std::optional<Ease> Ease::find(std::string_view name) {
    const auto& t = table();
    // The match is exact, upper and lower case included.
    auto it = t.find(std::string(name));
    if (it == t.end()) return std::nullopt;
    return Ease(it->second);
}

Ease Ease::named(std::string_view name) { return find(name).value_or(defaultEase()); }

Ease Ease::defaultEase() { return Ease(); }

// Inside the class a bare linear would mean this static method, so the curve needs its full name.
Ease Ease::linear() { return Ease(::lumi::linear); }

std::vector<std::string> Ease::names() {
    std::vector<std::string> out;
    for (const auto& [name, fn] : table()) out.push_back(name);
    return out;
}

}  // namespace lumi
