/*
 * Registers a record without fields, under the "dataModel.challenges" package rather than plain
 * "dataModel".
 */
#include "server/dataModel/Challenge.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& Challenge::classInfo() {
    static const ClassInfo info = RecordClass<Challenge>("dataModel.challenges.Challenge").build();
    return info;
}

}  // namespace lumi
