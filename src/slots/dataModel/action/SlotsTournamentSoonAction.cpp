/*
 * Describes the action that announces a tournament and formats its deadline for the log.
 */
#include "slots/dataModel/action/SlotsTournamentSoonAction.h"

#include <cmath>
#include <cstdio>

#include "core/record/RecordClass.h"
#include "platform/time/SystemClock.h"

namespace lumi {

const ClassInfo& SlotsTournamentSoonAction::classInfo() {
    using A = SlotsTournamentSoonAction;
    static const ClassInfo info = RecordClass<A>("dataModel.action.SlotsTournamentSoonAction")
                                      .extends<ActionData>()
                                      .field("startingChips", &A::startingChips)
                                      .field("deadline", &A::deadline)
                                      .build();
    return info;
}

std::string SlotsTournamentSoonAction::params() const {
    // Checked before the cast below, because converting NaN or infinity to an integer is undefined
    // behaviour.
    if (!deadline || !std::isfinite(deadline->ms)) return {};
    // A log line's text only: the machine's zone serves, as for any local time the log shows.
    static const SystemClock machine;
    // Uses the zone of the machine it runs on, so one deadline can read differently on two
    // devices. Fractions of a millisecond are dropped.
    const LocalTime t = machine.localTime(static_cast<int64_t>(deadline->ms));
    char text[16];
    // Zero-padded, so five past nine reads 09:05:00; the eight characters and the terminator fit
    // the buffer.
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", t.hour, t.minute, t.second);
    return text;
}

}  // namespace lumi
