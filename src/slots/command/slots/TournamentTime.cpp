/*
 * Turns a moment on the server's clock into the time left on the client's, and that time into
 * seconds or text.
 */
#include "slots/command/slots/TournamentTime.h"

#include <cmath>

#include "core/schedule/ProcessManager.h"
#include "core/util/TimeUtil.h"

namespace lumi {

double TournamentTime::msUntil(const ProcessManager* clock, const std::optional<Date>& serverMoment) {
    if (!clock || !serverMoment || !std::isfinite(serverMoment->ms)) return 0;
    // The moment is converted first, because subtracting across the two clocks would add their
    // offset to the result.
    const double ms = clock->serverToClientTime(serverMoment->ms) - clock->clientTime();
    return ms > 0 ? ms : 0;
}

// Rounds down, so 75999 ms gives 75.
int64_t TournamentTime::wholeSeconds(double ms) { return static_cast<int64_t>(std::floor(ms / 1000)); }

std::string TournamentTime::clockText(double ms) { return TimeUtil::clockFormat(ms, false); }

}  // namespace lumi
