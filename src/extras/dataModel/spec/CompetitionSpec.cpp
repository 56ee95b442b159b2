/*
 * Gives the record description of a competition spec, built on top of the base spec's. durations
 * and prizePool point to nested records and start out null, so code that reads a spec has to allow
 * for either being absent.
 */
#include "extras/dataModel/spec/CompetitionSpec.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& CompetitionSpec::classInfo() {
    static const ClassInfo info = RecordClass<CompetitionSpec>("dataModel.spec.CompetitionSpec")
                                      .extends<BaseSpec>()
                                      .field("durations", &CompetitionSpec::durations)
                                      .field("playerCount", &CompetitionSpec::playerCount)
                                      .field("playersNeeded", &CompetitionSpec::playersNeeded)
                                      .field("prizePool", &CompetitionSpec::prizePool)
                                      .build();
    return info;
}

}  // namespace lumi
