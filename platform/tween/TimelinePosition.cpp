/*
 * Turns values and texts into timeline positions. Text is tried as a plain number first, then
 * split at its first "+=" or "-=" into a label name and an offset.
 */
#include "platform/tween/TimelinePosition.h"

#include <charconv>
#include <cmath>

namespace lumi {
namespace {

std::optional<double> number(std::string_view text) {
    // from_chars takes no leading plus sign. It does read "inf" and "nan", hence the finite check,
    // and the end check refuses leftovers such as "5s".
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    double out = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !std::isfinite(out)) return std::nullopt;
    return out;
}

}  // namespace

TimelinePosition TimelinePosition::end(double offset) { return TimelinePosition(Kind::End, offset); }

TimelinePosition TimelinePosition::label(std::string name, double offset) {
    return TimelinePosition(Kind::Label, offset, std::move(name));
}

std::optional<TimelinePosition> TimelinePosition::fromValue(const Value& v) {
    if (auto n = v.asNumber()) {
        if (!std::isfinite(*n)) return std::nullopt;
        return TimelinePosition(*n);
    }
    if (auto text = v.asString()) return parse(*text);
    return std::nullopt;
}

std::optional<TimelinePosition> TimelinePosition::parse(std::string_view text) {
    if (text.empty()) return std::nullopt;
    if (auto n = number(text)) return TimelinePosition(*n);
    // npos is the largest value, so min picks whichever operator is found. "intro-=0.5" gives the
    // label "intro" and -0.5; with no name, the offset counts from the end.
    const std::size_t op = std::min(text.find("+="), text.find("-="));
    std::string_view name = text.substr(0, op);
    double offset = 0;
    if (op != std::string_view::npos) {
        auto n = number(text.substr(op + 2));
        if (!n) return std::nullopt;
        offset = text[op] == '-' ? -*n : *n;
    }
    if (name.empty()) return end(offset);
    return label(std::string(name), offset);
}

}  // namespace lumi
