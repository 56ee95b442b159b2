/*
 * Pairs three text keys with the members that hold them, in a description built on the first call
 * and returned by reference after that.
 */
#include "server/dataModel/AcceptPendingRewardResult.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& AcceptPendingRewardResult::classInfo() {
    // pkg comes straight after reward, the one field here that points to another record; keep the
    // two together when adding fields.
    static const ClassInfo info = RecordClass<AcceptPendingRewardResult>("dataModel.AcceptPendingRewardResult")
                                      .field("reward", &AcceptPendingRewardResult::reward)
                                      .pkg("dataModel")
                                      .field("result", &AcceptPendingRewardResult::result)
                                      .field("grants", &AcceptPendingRewardResult::grants)
                                      .build();
    return info;
}

}  // namespace lumi
