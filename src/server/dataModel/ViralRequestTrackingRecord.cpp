/*
 * Describes the tracking record's fields to the record system under its class name, with no base
 * class named. The description is a function-local static: the first call builds it and later
 * calls return that one object.
 */
#include "server/dataModel/ViralRequestTrackingRecord.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& ViralRequestTrackingRecord::classInfo() {
    using R = ViralRequestTrackingRecord;
    static const ClassInfo info = RecordClass<R>("dataModel.ViralRequestTrackingRecord")
                                      .field("id", &R::id)
                                      .field("timestamp", &R::timestamp)
                                      .field("numRequests", &R::numRequests)
                                      .field("specId", &R::specId)
                                      .field("requestType", &R::requestType)
                                      .build();
    return info;
}

}  // namespace lumi
