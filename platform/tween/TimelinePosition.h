#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/value/Value.h"

namespace lumi {

// Where a child goes on a timeline: at a time, relative to the timeline's current end, or
// relative to a label.
class TimelinePosition {
public:
    enum class Kind { At, End, Label };

    // A plain number of seconds from the timeline's start.
    TimelinePosition(double seconds) : kind_(Kind::At), offset_(seconds) {}  // implicit: a time is a position
    static TimelinePosition at(double seconds) { return TimelinePosition(seconds); }
    // N seconds after the current end ("+=N"; "-=N" overlaps the end).
    static TimelinePosition end(double offset = 0);
    // N seconds after a label ("name", "name+=N", "name-=N").
    static TimelinePosition label(std::string name, double offset = 0);

    // A number, or a text in one of the forms above, or a numeric text. None when it is
    // none of these.
    static std::optional<TimelinePosition> parse(std::string_view text);
    static std::optional<TimelinePosition> fromValue(const Value& v);

    Kind kind() const { return kind_; }
    double offset() const { return offset_; }
    const std::string& labelName() const { return label_; }

private:
    TimelinePosition(Kind k, double offset, std::string label = {}) : kind_(k), offset_(offset), label_(std::move(label)) {}

    Kind kind_;
    double offset_;
    std::string label_;
};

}  // namespace lumi
