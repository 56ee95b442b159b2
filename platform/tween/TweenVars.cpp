/*
 * Reads tween settings from a dynamic value. fromValue() offers each member to the common
 * animation settings first, then to the names handled here, and takes what remains as a property
 * to move, so a setting's name is never read as a property. A member that cannot be used does not
 * stop the reading; the optional list receives the names of properties and paths that could not be
 * read.
 */
#include "platform/tween/TweenVars.h"

#include <charconv>
#include <cmath>
#include <string_view>

#include "platform/value/Array.h"
#include "platform/value/Object.h"

namespace lumi {
namespace {

std::optional<double> parseNumber(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    // from_chars accepts no leading plus, so it is taken off here.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    double out = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // The whole text must be a number: "12px" stops early and fails, as do empty text and "inf".
    if (ec != std::errc() || end != text.data() + text.size() || text.empty() || !std::isfinite(out)) return std::nullopt;
    return out;
}

std::optional<BezierSettings::Point> pointFromValue(const Value& v) {
    auto o = v.asObject();
    if (!o) return std::nullopt;
    BezierSettings::Point p;
    for (const auto& [key, value] : o->members()) {
        // A coordinate without a finite number is left out of the point rather than set to 0.
        if (auto n = value.asNumber(); n && std::isfinite(*n)) p.emplace_back(key, *n);
    }
    return p;
}

std::optional<BezierSettings> bezierFromValue(const Value& v, std::vector<std::string>* ignored) {
    BezierSettings b;
    // A bare list is taken as the points, with default settings; an object names them under
    // "values".
    Value values = v;
    if (auto o = v.asObject()) {
        values = o->get("values");
        if (auto t = o->get("type").asString()) {
            if (*t == "quadratic") {
                b.type = BezierSettings::Type::Quadratic;
            } else if (*t != "thru" && ignored) {
                ignored->push_back("bezier.type");
            }
        }
        if (auto c = o->get("curviness").asNumber()) b.curviness = *c;
        const Value& rotate = o->get("autoRotate");
        // A number both turns rotation on and gives its offset: 90 means on with an offset of 90.
        if (auto flag = rotate.asBool()) {
            b.autoRotate = *flag;
        } else if (auto angle = rotate.asNumber()) {
            b.autoRotate = true;
            b.autoRotateOffset = *angle;
        }
        if (auto e = o->get("ease").asString()) b.ease = Ease::named(*e);
    }
    auto list = values.asArray();
    if (!list) return std::nullopt;
    // Items that are not objects are skipped; a list without usable items still gives settings,
    // with no points.
    for (const Value& item : list->dense) {
        if (auto p = pointFromValue(item)) b.points.push_back(std::move(*p));
    }
    return b;
}

}  // namespace

TweenVars::TweenVars() = default;

std::optional<TweenProperty> TweenVars::propertyFromValue(const std::string& name, const Value& v) {
    if (auto n = v.asNumber()) {
        if (!std::isfinite(*n)) return std::nullopt;
        return TweenProperty{name, *n, false};
    }
    auto text = v.asString();
    if (!text) return std::nullopt;
    // "-=5" becomes a relative -5, while "-5" is an absolute -5. A bare "+=" falls through to the
    // plain parse and fails there on the "=".
    if (text->size() > 2 && (text->starts_with("+=") || text->starts_with("-="))) {
        auto n = parseNumber(text->substr(2));
        if (!n) return std::nullopt;
        return TweenProperty{name, (*text)[0] == '-' ? -*n : *n, true};
    }
    if (auto n = parseNumber(*text)) return TweenProperty{name, *n, false};
    return std::nullopt;
}

TweenVars TweenVars::fromValue(const Value& settings, std::vector<std::string>* ignored) {
    TweenVars vars;
    auto o = settings.asObject();
    if (!o) return vars;
    for (const auto& [name, value] : o->members()) {
        const std::string key = name.str();
        if (vars.readSetting(key, value)) continue;
        if (key == "ease") {
            if (auto name = value.asString()) vars.ease = Ease::named(*name);
        } else if (key == "immediateRender") {
            if (auto b = value.asBool()) vars.immediateRender = *b;
        } else if (key == "bezier") {
            vars.bezier = bezierFromValue(value, ignored);
            if (!vars.bezier && ignored) ignored->push_back(key);
        } else if (auto p = propertyFromValue(key, value)) {
            vars.properties.push_back(std::move(*p));
        } else if (ignored) {
            ignored->push_back(key);
        }
    }
    return vars;
}

}  // namespace lumi
