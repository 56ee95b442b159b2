#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/value/Value.h"

namespace lumi {

class ProcessManager;

// The time left until a tournament moment given on the server's clock, as the tournament
// commands log it.
struct TournamentTime {
    // Milliseconds from the client's now to the moment on the client's clock; 0 when it has
    // passed, when there is no moment, or without a scheduler to convert it.
    static double msUntil(const ProcessManager* clock, const std::optional<Date>& serverMoment);
    static int64_t wholeSeconds(double ms);
    // Minutes, a colon and two-digit seconds ("1:15").
    static std::string clockText(double ms);
    // The moment's local time of day, "HH:MM:SS", for log lines; empty without a moment.
    static std::string timeOfDay(const std::optional<Date>& moment);
};

}  // namespace lumi
