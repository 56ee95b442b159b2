/*
 * Looks up a named field in a JSON object when object_ is set, otherwise in an XML node, and
 * converts it to a number, text or flag. An absent number gives none, while one that is present
 * but unusable throws Invalid, which requiredNumber also throws for absence. The JSON object is
 * held by pointer, so it must outlive this reader.
 */
#include "platform/texture/DescriptorFields.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace lumi {

std::optional<double> DescriptorFields::parseNumber(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    // from_chars takes no leading plus, so "+5" loses it here and gives 5.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    double v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // Leftover characters reject the text ("1.5x" gives none), as do out-of-range values and the
    // "inf" and "nan" that from_chars accepts.
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<double> DescriptorFields::parseLeadingNumber(std::string_view text) {
    // strtod needs a terminated string, which a string_view does not promise.
    std::string s(text);
    const char* begin = s.c_str();
    char* end = nullptr;
    double v = std::strtod(begin, &end);
    if (end == begin || !std::isfinite(v)) return std::nullopt;
    return v;
}

bool DescriptorFields::has(std::string_view name) const {
    if (object_) return !(*object_)[name].isUndefined();
    return static_cast<bool>(node_.attribute(std::string(name).c_str()));
}

std::optional<double> DescriptorFields::number(std::string_view name) const {
    if (!has(name)) return std::nullopt;
    std::optional<double> v;
    if (object_) {
        const Value& field = (*object_)[name];
        if (auto s = field.asString()) {
            v = parseNumber(*s);
        } else if (field.isNumber()) {
            v = field.asNumber();
            if (v && !std::isfinite(*v)) v.reset();
        }
    } else {
        v = parseNumber(node_.attribute(std::string(name).c_str()).value());
    }
    // A JSON field that is neither a string nor a number leaves v unset, so it is reported like
    // text that does not parse.
    if (!v) throw Invalid("\"" + std::string(name) + "\" is not a number");
    return v;
}

double DescriptorFields::requiredNumber(std::string_view name, std::string_view what) const {
    auto v = number(name);
    if (!v) throw Invalid(std::string(what) + " has no \"" + std::string(name) + "\"");
    return *v;
}

std::string DescriptorFields::text(std::string_view name) const {
    if (object_) {
        const Value& field = (*object_)[name];
        if (auto s = field.asString()) return std::string(*s);
        if (auto n = field.asInteger()) return std::to_string(*n);
        return {};
    }
    return node_.attribute(std::string(name).c_str()).value();
}

bool DescriptorFields::flag(std::string_view name) const {
    if (object_) {
        const Value& field = (*object_)[name];
        if (auto b = field.asBool()) return *b;
        if (auto n = field.asNumber()) return *n != 0;
    }
    // An XML attribute must match exactly: "True" or "yes" gives false, as does an absent one.
    std::string t = text(name);
    return t == "true" || t == "1";
}

}  // namespace lumi
