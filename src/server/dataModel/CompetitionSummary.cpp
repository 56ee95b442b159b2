#include "server/dataModel/CompetitionSummary.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& CompetitionSummary::classInfo() {
    static const ClassInfo info = RecordClass<CompetitionSummary>("dataModel.CompetitionSummary")
                                      .field("id", &CompetitionSummary::id)
                                      .field("place", &CompetitionSummary::place)
                                      .field("players", &CompetitionSummary::players)
                                      .field("age", &CompetitionSummary::age)
                                      .build();
    return info;
}

}  // namespace lumi
