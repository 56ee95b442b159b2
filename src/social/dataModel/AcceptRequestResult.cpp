/*
 * Describes the record to the record system by pairing each field name with its member. The names
 * are separate strings, so renaming a member in C++ leaves the described name as it was.
 */
#include "social/dataModel/AcceptRequestResult.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& AcceptRequestResult::classInfo() {
    using R = AcceptRequestResult;
    static const ClassInfo info = RecordClass<R>("dataModel.AcceptRequestResult")
                                      .field("reward", &R::reward)
                                      .field("grants", &R::grants)
                                      .field("result", &R::result)
                                      .field("message", &R::message)
                                      .build();
    return info;
}

}  // namespace lumi
