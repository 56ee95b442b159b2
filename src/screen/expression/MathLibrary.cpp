/*
 * Finds functions and constants by exact name and applies them to arguments read as numbers.
 * Functions of one argument carry their code in a table; the others are listed by name only and
 * calculated by branches in call. An empty result means that the name is unknown here, which keeps
 * it apart from a NaN result and lets the evaluator look elsewhere.
 */
#include "screen/expression/MathLibrary.h"

#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <utility>

#include "platform/random/Random.h"
#include "screen/expression/EvalValues.h"

namespace lumi {
namespace {

using Unary = double (*)(double);

struct Function1 {
    std::string_view name;
    Unary f;
};

// Halves go towards positive infinity: -2.5 has the floor -3 and the rest 0.5, so it gives -2,
// where std::round gives -3. Comparing the rest avoids adding 0.5 to x, which would lift
// 0.49999999999999994 to 1.
double roundHalfUp(double x) {
    if (!std::isfinite(x)) return x;
    const double down = std::floor(x);
    return x - down >= 0.5 ? down + 1 : down;
}

// The lambdas pick the double overload; the bare names are overloaded and would not give one
// function pointer.
const std::array<Function1, 13> kUnary{{
    {"abs", [](double x) { return std::fabs(x); }},
    {"ceil", [](double x) { return std::ceil(x); }},
    {"floor", [](double x) { return std::floor(x); }},
    {"sqrt", [](double x) { return std::sqrt(x); }},
    {"exp", [](double x) { return std::exp(x); }},
    {"log", [](double x) { return std::log(x); }},
    {"round", roundHalfUp},
    {"sin", [](double x) { return std::sin(x); }},
    {"cos", [](double x) { return std::cos(x); }},
    {"tan", [](double x) { return std::tan(x); }},
    {"asin", [](double x) { return std::asin(x); }},
    {"acos", [](double x) { return std::acos(x); }},
    {"atan", [](double x) { return std::atan(x); }},
}};

const std::array<std::pair<std::string_view, double>, 8> kConstants{{
    {"E", std::numbers::e},
    {"LN10", std::numbers::ln10},
    {"LN2", std::numbers::ln2},
    {"LOG10E", std::numbers::log10e},
    {"LOG2E", std::numbers::log2e},
    {"PI", std::numbers::pi},
    {"SQRT1_2", std::numbers::sqrt2 / 2},
    {"SQRT2", std::numbers::sqrt2},
}};

// Keep in step with the branches in call: a name listed here without a branch is parsed as a call
// and then ends in "Function Not Found", unless the context answers it.
constexpr std::array<std::string_view, 5> kOthers{"atan2", "pow", "max", "min", "random"};

double arg(std::span<const Value> args, std::size_t i) {
    return i < args.size() ? EvalValues::toNumber(args[i]) : std::numeric_limits<double>::quiet_NaN();
}

}  // namespace

bool MathLibrary::has(std::string_view name) { return isFunction(name) || constant(name).has_value(); }

bool MathLibrary::isFunction(std::string_view name) {
    for (const auto& f : kUnary)
        if (f.name == name) return true;
    for (auto other : kOthers)
        if (other == name) return true;
    return false;
}

std::optional<double> MathLibrary::constant(std::string_view name) {
    for (const auto& [n, v] : kConstants)
        if (n == name) return v;
    return std::nullopt;
}

std::optional<double> MathLibrary::call(std::string_view name, std::span<const Value> args, const RandomDraw& random) {
    for (const auto& f : kUnary)
        if (f.name == name) return f.f(arg(args, 0));
    if (name == "atan2") return std::atan2(arg(args, 0), arg(args, 1));
    if (name == "pow") return std::pow(arg(args, 0), arg(args, 1));
    if (name == "max" || name == "min") {
        const bool max = name == "max";
        // Starts from the value that any finite number beats, so the first one always replaces it.
        double best = max ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
        for (std::size_t i = 0; i < args.size(); ++i) {
            const double x = arg(args, i);
            // NaN has to leave the loop here, since every comparison with it is false and it would
            // be passed over.
            if (std::isnan(x)) return x;
            if (max ? x > best : x < best) best = x;
        }
        return best;
    }
    if (name == "random") {
        // An empty std::function throws when called, so the default source stands in for it.
        const double r = random ? random() : defaultRandom()();
        // A source that strays outside [0, 1) is held to it.
        return r >= 0 && r < 1 ? r : 0.0;
    }
    return std::nullopt;
}

MathLibrary::RandomDraw MathLibrary::defaultRandom() { return [] { return Random::uniform(); }; }

}  // namespace lumi
