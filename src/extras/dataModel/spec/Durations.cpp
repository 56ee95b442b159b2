/*
 * Lists the four timing values of a competition under the names they are mapped by. All of them
 * are doubles that start at 0, and the record extends no spec base, as it lives inside a
 * CompetitionSpec.
 */
#include "extras/dataModel/spec/Durations.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& Durations::classInfo() {
    static const ClassInfo info = RecordClass<Durations>("dataModel.spec.Durations")
                                      .field("startDelay", &Durations::startDelay)
                                      .field("stopSitsAt", &Durations::stopSitsAt)
                                      .field("duration", &Durations::duration)
                                      .field("endGrace", &Durations::endGrace)
                                      .build();
    return info;
}

}  // namespace lumi
