/*
 * Builds the record description of LeaveResponse once, on the first call, and links it to
 * Response, so that just the added currency map is listed here.
 */
#include "server/dataModel/LeaveResponse.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& LeaveResponse::classInfo() {
    static const ClassInfo info = RecordClass<LeaveResponse>("dataModel.LeaveResponse")
                                      .extends<Response>()
                                      .field("currencies", &LeaveResponse::currencies)
                                      .build();
    return info;
}

}  // namespace lumi
