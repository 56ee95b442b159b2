/*
 * Creates the interface description on first call; RecordClass adds it to each JsonCreator class.
 */
#include "core/record/JsonCreator.h"

namespace lumi {

const ClassInfo& JsonCreator::classInfo() {
    static const ClassInfo info("util.JsonCreator", ClassKind::Interface);
    return info;
}

}  // namespace lumi
