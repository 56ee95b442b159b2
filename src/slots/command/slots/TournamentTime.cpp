#include "slots/command/slots/TournamentTime.h"

#include <cmath>
#include <cstdio>

#include "core/schedule/ProcessManager.h"
#include "core/util/TimeUtil.h"
#include "platform/time/SystemClock.h"

namespace lumi {

double TournamentTime::msUntil(const ProcessManager* clock, const std::optional<Date>& serverMoment) {
    if (!clock || !serverMoment || !std::isfinite(serverMoment->ms)) return 0;
    const double ms = clock->serverToClientTime(serverMoment->ms) - clock->clientTime();
    return ms > 0 ? ms : 0;
}

int64_t TournamentTime::wholeSeconds(double ms) { return static_cast<int64_t>(std::floor(ms / 1000)); }

std::string TournamentTime::clockText(double ms) { return TimeUtil::clockFormat(ms, false); }

std::string TournamentTime::timeOfDay(const std::optional<Date>& moment) {
    if (!moment || !std::isfinite(moment->ms)) return {};
    // A log line's text only: the machine's zone serves, as for any local time the log shows.
    static const SystemClock machine;
    const LocalTime t = machine.localTime(static_cast<int64_t>(moment->ms));
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", t.hour, t.minute, t.second);
    return text;
}

}  // namespace lumi
