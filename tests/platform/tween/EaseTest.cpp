/*
 * Compares the named curves of Ease with formulas written out here. kFamilies holds the in-curve
 * of each family; outOf and inOutOf derive the other variants by mirroring it, unless the family
 * brings its own in-out. The main test builds names such as "Quad.easeIn" from family and suffix
 * and samples them at kTimes. The remaining tests cover aliases, the end points and the fallback
 * for unknown names.
 */
#include "platform/tween/Ease.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>

using namespace lumi;

namespace {

constexpr double kPi = std::numbers::pi;

// The curves written out again from their definitions, for the table below.
double outOf(const std::function<double(double)>& in, double t) { return 1 - in(1 - t); }
// The first half is the in-curve at double speed and half height, the second its mirror image. For
// Quad, 0.25 gives 0.5 * 0.5 / 2 = 0.125 and 0.75 gives 1 - 0.125 = 0.875.
double inOutOf(const std::function<double(double)>& in, double t) {
    return t < 0.5 ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
}

// Four parabolas of equal steepness. 7.5625 is 2.75 squared, so the first reaches 1 at t = 1 /
// 2.75; the later ones dip to 0.75, 0.9375 and 0.984375 and come back to 1 each time.
double bounceOut(double t) {
    if (t < 1 / 2.75) return 7.5625 * t * t;
    if (t < 2 / 2.75) return 7.5625 * (t - 1.5 / 2.75) * (t - 1.5 / 2.75) + 0.75;
    if (t < 2.5 / 2.75) return 7.5625 * (t - 2.25 / 2.75) * (t - 2.25 / 2.75) + 0.9375;
    return 7.5625 * (t - 2.625 / 2.75) * (t - 2.625 / 2.75) + 0.984375;
}

struct Family {
    const char* name;
    std::function<double(double)> in;
    // Families whose in-out is not the mirrored in-curve give their own.
    std::function<double(double)> inOut = nullptr;
};

// The bare Expo formula gives about 0.001 at t = 0, hence its test for 0; Elastic sets both ends
// apart for the same reason.
const Family kFamilies[] = {
    {"Quad", [](double t) { return t * t; }},
    {"Cubic", [](double t) { return t * t * t; }},
    {"Quart", [](double t) { return std::pow(t, 4); }},
    {"Quint", [](double t) { return std::pow(t, 5); }},
    {"Strong", [](double t) { return std::pow(t, 5); }},
    {"Sine", [](double t) { return 1 - std::cos(t * kPi / 2); }},
    {"Expo", [](double t) { return t == 0 ? 0 : std::pow(2, 10 * (t - 1)); }},
    {"Circ", [](double t) { return 1 - std::sqrt(1 - t * t); }},
    {"Back", [](double t) { return t * t * (2.70158 * t - 1.70158); },
     [](double t) {
         // In-out overshoots by a larger factor, about 2.595 rather than 1.70158, so mirroring the
         // in-curve would give wrong values.
         const double s = 1.70158 * 1.525;
         return t < 0.5 ? (2 * t) * (2 * t) * ((s + 1) * 2 * t - s) / 2
                        : ((2 * t - 2) * (2 * t - 2) * ((s + 1) * (2 * t - 2) + s) + 2) / 2;
     }},
    {"Elastic", [](double t) { return t == 0 || t == 1 ? t : -std::pow(2, 10 * t - 10) * std::sin((10 * t - 10.75) * 2 * kPi / 3); },
     [](double t) {
         if (t == 0 || t == 1) return t;
         const double s = std::sin((20 * t - 11.125) * 2 * kPi / 4.5);
         return t < 0.5 ? -std::pow(2, 20 * t - 10) * s / 2 : std::pow(2, -20 * t + 10) * s / 2 + 1;
     }},
    {"Bounce", [](double t) { return 1 - bounceOut(1 - t); }},
};

// Holds both ends, where special cases apply, and 0.5, where the in-out formulas change over.
const double kTimes[] = {0, 0.1, 0.25, 0.4, 0.5, 0.6, 0.75, 0.9, 1};

TEST(EaseTest, every_family_and_variant_matches_its_formula) {
    for (const Family& f : kFamilies) {
        for (double t : kTimes) {
            const std::string name = f.name;
            const double in = f.in(t);
            const double out = outOf(f.in, t);
            const double inOut = f.inOut ? f.inOut(t) : inOutOf(f.in, t);
            EXPECT_NEAR(Ease::named(name + ".easeIn")(t), in, 1e-9) << name << " in at " << t;
            EXPECT_NEAR(Ease::named(name + ".easeOut")(t), out, 1e-9) << name << " out at " << t;
            EXPECT_NEAR(Ease::named(name + ".easeInOut")(t), inOut, 1e-9) << name << " inOut at " << t;
        }
    }
}

TEST(EaseTest, linear_is_the_identity_under_all_its_names) {
    for (const char* name : {"Linear.easeNone", "Linear.easeIn", "Linear.easeOut", "Linear.easeInOut", "Power0.easeNone",
                             "power0"}) {
        for (double t : kTimes) EXPECT_DOUBLE_EQ(Ease::named(name)(t), t) << name;
    }
}

TEST(EaseTest, power_names_are_aliases_of_the_families) {
    struct Alias {
        const char* alias;
        const char* of;
    };
    // A bare power name means ease-out, and the number is one less than the exponent: power1 is
    // Quad, with t squared.
    for (const Alias& a : {Alias{"Power1.easeIn", "Quad.easeIn"}, Alias{"Power2.easeOut", "Cubic.easeOut"},
                           Alias{"Power3.easeInOut", "Quart.easeInOut"}, Alias{"Power4.easeIn", "Quint.easeIn"},
                           Alias{"power1", "Quad.easeOut"}, Alias{"power2.in", "Cubic.easeIn"},
                           Alias{"power3.out", "Quart.easeOut"}, Alias{"power4.inOut", "Quint.easeInOut"}}) {
        for (double t : kTimes) EXPECT_DOUBLE_EQ(Ease::named(a.alias)(t), Ease::named(a.of)(t)) << a.alias;
    }
}

TEST(EaseTest, every_named_curve_starts_at_0_and_ends_at_1) {
    for (const std::string& name : Ease::names()) {
        EXPECT_NEAR(Ease::named(name)(0), 0, 1e-12) << name;
        EXPECT_NEAR(Ease::named(name)(1), 1, 1e-12) << name;
    }
}

TEST(EaseTest, the_default_is_quadratic_ease_out_and_unknown_names_fall_back_to_it) {
    EXPECT_EQ(Ease(), *Ease::find("Quad.easeOut"));
    EXPECT_EQ(Ease::defaultEase(), *Ease::find("Quad.easeOut"));
    EXPECT_FALSE(Ease::find("quad.easeout"));  // names are case-sensitive
    EXPECT_EQ(Ease::named("Wobble.easeSideways"), Ease::defaultEase());
    EXPECT_EQ(Ease::named(""), Ease::defaultEase());
}

}  // namespace
