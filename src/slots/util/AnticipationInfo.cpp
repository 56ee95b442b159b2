/*
 * Describes the anticipation symbol record by its field names; the description is built on the
 * first call and the same object is returned from then on.
 */
#include "slots/util/AnticipationInfo.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& AnticipationInfo::classInfo() {
    using I = AnticipationInfo;
    static const ClassInfo info = RecordClass<I>("util.AnticipationInfo")
                                      .field("symbolName", &I::symbolName)
                                      .field("row", &I::row)
                                      .field("col", &I::col)
                                      .build();
    return info;
}

}  // namespace lumi
