#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/value/Value.h"

namespace lumi {

class ConsoleModel;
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
    // From this many whole seconds down, the start is close.
    static constexpr int64_t CLOSE_TO_EXPIRING_SECONDS = 5;
    // Logs "<name>: Starting Chips: <chips>, Starts In: <clock>", then an error once the start
    // has passed ("<name>: expired deadline<clock>") or a warning when it is close
    // ("<name>: close to expiring <clock>").
    static void logCountdown(ConsoleModel* console, const std::string& name, uint32_t startingChips, double ms);
    // The moment's local time of day, "HH:MM:SS", for log lines; empty without a moment.
    static std::string timeOfDay(const std::optional<Date>& moment);
};

}  // namespace lumi
