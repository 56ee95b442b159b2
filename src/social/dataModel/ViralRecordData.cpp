/*
 * Describes the fields of an app request's payload, which ViralRequestData decodes and has mapped
 * to this class.
 */
#include "social/dataModel/ViralRecordData.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& ViralRecordData::classInfo() {
    using R = ViralRecordData;
    // The member spec is left out on purpose: it is not in the payload, and the reader fills it in
    // from specId.
    static const ClassInfo info = RecordClass<R>("dataModel.ViralRecordData")
                                      .field("type", &R::type)
                                      .field("specId", &R::specId)
                                      .field("senderId", &R::senderId)
                                      .field("created_ts", &R::created_ts)
                                      .field("appData", &R::appData)
                                      .field("appData2", &R::appData2)
                                      .field("r", &R::r)
                                      .build();
    return info;
}

}  // namespace lumi
