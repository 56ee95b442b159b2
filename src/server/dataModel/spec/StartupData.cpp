/*
 * Describes the start-up record for mapping, under a class name without the "spec" part of its
 * folder.
 */
#include "server/dataModel/spec/StartupData.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& StartupData::classInfo() {
    static const ClassInfo info =
        RecordClass<StartupData>("dataModel.StartupData").field("slotSpecs", &StartupData::slotSpecs).build();
    return info;
}

}  // namespace lumi
