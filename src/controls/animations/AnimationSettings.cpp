/*
 * Turns the raw settings of a definition into the values for one made animation. process() lays
 * two objects over each other in a fresh one, drawing random ranges and evaluating expressions on
 * the way. Its result is then meant for tweenVars() or animationVars(), which read the plain
 * settings first and add the callbacks through readCallbacks(). Those two do no processing
 * themselves, so a range or expression text must have gone through process() before.
 */
#include "controls/animations/AnimationSettings.h"

#include <charconv>
#include <cmath>
#include <mutex>
#include <set>
#include <string>

#include "core/error/ErrorReporting.h"
#include "core/record/FunctionValue.h"
#include "platform/random/Random.h"
#include "platform/value/Array.h"
#include "platform/value/Object.h"
#include "screen/util/IEvaluator.h"

namespace lumi {
namespace {

// Reads the whole text as one finite number, or gives none: " +1.5 " gives 1.5, while "1.5s" and
// "" give none.
std::optional<double> decimal(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    // std::from_chars accepts a minus sign but no plus sign, so a leading plus is taken off first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    double out = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // from_chars stops without error at the first character it cannot use and also reads "inf" and
    // "nan", hence the checks of the end position and of finiteness.
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(out)) return std::nullopt;
    return out;
}

// Each faulty range is reported once per run: it is data, met again at every play.
void reportRange(std::string_view text) {
    static std::set<std::string, std::less<>> reported;
    if (reported.count(text)) return;
    reported.emplace(text);
    auto details = Object::make();
    details->set("range", Value(text));
    ErrorReporting::current().reportClientError("Animation random range unreadable",
                                                "Not a range \"[a,b]\" of two numbers: " + std::string(text),
                                                std::nullopt, std::nullopt, Value(details));
}

// The processed value of one setting, or none when it is left out.
std::optional<Value> processed(std::string_view key, const Value& value, IEvaluator* evaluator) {
    // Numbers, objects, functions and other values that are not text leave here unchanged.
    const auto text = value.asString();
    if (!text) return value;
    // The bracket test comes before the "ease" test, so a bracketed text is treated as a range
    // under that key too.
    if (text->starts_with("[")) {
        if (auto drawn = AnimationSettings::drawRange(*text)) return Value(*drawn);
        reportRange(*text);
        return std::nullopt;
    }
    // This must stay ahead of the expression test, or a curve name beginning with "(" would go to
    // the evaluator.
    if (key == "ease") return value;
    if (evaluator && text->starts_with("(")) return evaluator->evaluate(value);
    return value;
}

void processInto(Object& out, const Value& settings, IEvaluator* evaluator) {
    const auto object = settings.asObject();
    if (!object) return;
    for (const auto& [key, value] : object->members()) {
        // A value left out does not erase the key: an unreadable range in the second object leaves
        // the first object's value standing.
        if (auto v = processed(key.view(), value, evaluator)) out.set(key.view(), std::move(*v));
    }
}

}  // namespace

// The second pass overwrites equal keys, so settings {x: 10, y: 5} with vars {x: 20} give {x: 20,
// y: 5}. The settings object itself is not written to, and its overridden texts are still
// evaluated.
Value AnimationSettings::process(const Value& settings, const Value& vars, IEvaluator* evaluator) {
    auto out = Object::make();
    processInto(*out, settings, evaluator);
    processInto(*out, vars, evaluator);
    return Value(out);
}

std::optional<double> AnimationSettings::drawRange(std::string_view text) {
    // "[a,b]": a before the first comma, b after it without the last character.
    if (!text.starts_with("[") || text.size() < 2 || text.back() != ']') return std::nullopt;
    const auto comma = text.find(',');
    if (comma == std::string_view::npos) return std::nullopt;
    const auto low = decimal(text.substr(1, comma - 1));
    // For "[2,6]" the comma is at 2 and the size is 5, so one character, "6", is read. The closing
    // bracket lies after the comma, so the length cannot drop below zero. In "[1,2,3]" this part
    // is "2,3", which is no number, and the range is refused.
    const auto high = decimal(text.substr(comma + 1, text.size() - comma - 2));
    if (!low || !high) return std::nullopt;
    // With 2 and 6 a draw of 0.25 gives 3. The bounds may be reversed: "[5,1]" starts at 5 and
    // runs down towards 1.
    return *low + Random::uniform() * (*high - *low);
}

void AnimationSettings::readCallbacks(const Value& processed, AnimationVars& vars) {
    static constexpr std::pair<const char*, TweenEvent> kinds[] = {{"onComplete", TweenEvent::Complete},
                                                                   {"onStart", TweenEvent::Start},
                                                                   {"onUpdate", TweenEvent::Update},
                                                                   {"onReverseComplete", TweenEvent::ReverseComplete}};
    for (const auto& [key, event] : kinds) {
        const auto function = processed[key].asHost<FunctionValue>();
        // A callback key without a function value is skipped together with its parameters.
        if (!function) continue;
        ValueList params;
        if (const auto list = processed[std::string(key) + "Params"].asArray()) {
            for (const Value& item : list->dense) params.push_back(item);
        }
        vars.on(event, [function](Animation&, const ValueList& given) { function->call(given); }, std::move(params));
    }
}

TweenVars AnimationSettings::tweenVars(const Value& processed, bool extended) {
    TweenVars vars = TweenVars::fromValue(processed);
    // Set after fromValue(), whose result replaces the whole of vars.
    vars.extended = extended;
    readCallbacks(processed, vars);
    return vars;
}

AnimationVars AnimationSettings::animationVars(const Value& processed, bool extended) {
    AnimationVars vars = AnimationVars::fromValue(processed);
    vars.extended = extended;
    readCallbacks(processed, vars);
    return vars;
}

}  // namespace lumi
