/*
 * Describes the interface itself, without fields, for records that implement it.
 */
#include "server/dataModel/IDataModel.h"

namespace lumi {

const ClassInfo& IDataModel::classInfo() {
    static const ClassInfo info("dataModel.IDataModel", ClassKind::Interface);
    return info;
}

}  // namespace lumi
