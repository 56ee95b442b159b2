#include "server/dataModel/PendingReward.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& PendingReward::classInfo() {
    static const ClassInfo info =
        RecordClass<PendingReward>("dataModel.PendingReward").field("created", &PendingReward::created).build();
    return info;
}

}  // namespace lumi
