/*
 * Turns a deadline on the server's clock into remaining client time and logs it as a countdown.
 * The milliseconds from msUntil go into logCountdown, which formats them and picks the severity.
 */
#include "slots/command/slots/TournamentTime.h"

#include <cmath>
#include <cstdio>

#include "core/model/ConsoleModel.h"
#include "core/schedule/ProcessManager.h"
#include "core/util/TimeUtil.h"
#include "platform/time/SystemClock.h"

namespace lumi {

double TournamentTime::msUntil(const ProcessManager* clock, const std::optional<Date>& serverMoment) {
    if (!clock || !serverMoment || !std::isfinite(serverMoment->ms)) return 0;
    // Both operands are on the client's clock, so an offset between the two clocks does not
    // distort the difference.
    const double ms = clock->serverToClientTime(serverMoment->ms) - clock->clientTime();
    return ms > 0 ? ms : 0;
}

int64_t TournamentTime::wholeSeconds(double ms) { return static_cast<int64_t>(std::floor(ms / 1000)); }

std::string TournamentTime::clockText(double ms) { return TimeUtil::clockFormat(ms, false); }

void TournamentTime::logCountdown(ConsoleModel* console, const std::string& name, uint32_t startingChips, double ms) {
    if (!console) return;
    const std::string left = clockText(ms);
    const int64_t seconds = wholeSeconds(ms);
    console->logMessage(name + ": Starting Chips: " + std::to_string(startingChips) + ", Starts In: " + left);
    // Seconds are rounded down: 5999 ms counts as 5 and warns, while 999 ms counts as 0 and logs
    // the error, as does the 0 msUntil gives for no deadline.
    if (seconds <= 0) {
        console->logError(name + ": expired deadline" + left);
    } else if (seconds <= CLOSE_TO_EXPIRING_SECONDS) {
        console->logWarning(name + ": close to expiring " + left);
    }
}

std::string TournamentTime::timeOfDay(const std::optional<Date>& moment) {
    // The finite check must precede the cast below, since converting NaN or infinity to an integer
    // is undefined.
    if (!moment || !std::isfinite(moment->ms)) return {};
    // A log line's text only: the machine's zone serves, as for any local time the log shows.
    static const SystemClock machine;
    const LocalTime t = machine.localTime(static_cast<int64_t>(moment->ms));
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", t.hour, t.minute, t.second);
    return text;
}

}  // namespace lumi
