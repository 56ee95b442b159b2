/*
 * Supplies the shared interface description that RecordClass adds to classes derived from
 * JsonWriter.
 */
#include "core/record/JsonWriter.h"

namespace lumi {

const ClassInfo& JsonWriter::classInfo() {
    static const ClassInfo info("util.JsonWriter", ClassKind::Interface);
    return info;
}

}  // namespace lumi
