/*
 * Describes the entry as the base match plus one optional `symbol`, separate from the inherited
 * `symbols` list that the base's counting reads.
 */
#include "slots/dataModel/slots/match/ColumnCountMatch.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& ColumnCountMatch::classInfo() {
    static const ClassInfo info = RecordClass<ColumnCountMatch>("dataModel.slots.match.ColumnCountMatch")
                                      .extends<BaseMatch>()
                                      .field("symbol", &ColumnCountMatch::symbol)
                                      .build();
    return info;
}

}  // namespace lumi
