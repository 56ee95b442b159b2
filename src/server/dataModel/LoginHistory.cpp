/*
 * Registers two separate lists of shared Login records, so that one login can stand in both lists
 * without being copied.
 */
#include "server/dataModel/LoginHistory.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& LoginHistory::classInfo() {
    static const ClassInfo info = RecordClass<LoginHistory>("dataModel.LoginHistory")
                                      .field("firsts", &LoginHistory::firsts)
                                      .field("lasts", &LoginHistory::lasts)
                                      .build();
    return info;
}

}  // namespace lumi
