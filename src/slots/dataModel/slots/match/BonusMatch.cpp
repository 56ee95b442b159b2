/*
 * Describes a bonus entry under its own class name with the base match's fields alone; test()
 * stays the base's, which throws.
 */
#include "slots/dataModel/slots/match/BonusMatch.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& BonusMatch::classInfo() {
    static const ClassInfo info = RecordClass<BonusMatch>("dataModel.slots.match.BonusMatch")
                                      .extends<BaseMatch>()
                                      .build();
    return info;
}

}  // namespace lumi
