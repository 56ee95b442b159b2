#include "server/dataModel/ViralRequestTrackingRecord.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& ViralRequestTrackingRecord::classInfo() {
    static const ClassInfo info = RecordClass<ViralRequestTrackingRecord>("dataModel.ViralRequestTrackingRecord")
                                      .field("id", &ViralRequestTrackingRecord::id)
                                      .build();
    return info;
}

}  // namespace lumi
