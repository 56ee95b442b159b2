/*
 * Tells the record system about the one optional id this record holds, named "vantId".
 */
#include "server/dataModel/ProductData.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& ProductData::classInfo() {
    static const ClassInfo info =
        RecordClass<ProductData>("dataModel.ProductData").field("vantId", &ProductData::vantId).build();
    return info;
}

}  // namespace lumi
