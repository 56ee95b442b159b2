/*
 * Describes the record to the reflection layer by pairing each field's text name with its member
 * pointer.
 */
#include "core/dataModel/RequestSentInfo.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& RequestSentInfo::classInfo() {
    using R = RequestSentInfo;
    // Built on the first call and shared by later ones. The names are separate strings, so
    // renaming a member leaves them as they are.
    static const ClassInfo info = RecordClass<R>("dataModel.RequestSentInfo")
                                      .field("requestSpecId", &R::requestSpecId)
                                      .field("recipientIds", &R::recipientIds)
                                      .field("recipientNames", &R::recipientNames)
                                      .field("facebookError", &R::facebookError)
                                      .field("title", &R::title)
                                      .field("message", &R::message)
                                      .field("signedData", &R::signedData)
                                      .build();
    return info;
}

}  // namespace lumi
