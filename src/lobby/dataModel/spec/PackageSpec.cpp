/*
 * Describes a store package record on top of the base spec. name points to a translation and
 * starts out null, imageUrls maps one text to another, and the other fields are plain values that
 * start empty, at 0 or false.
 */
#include "lobby/dataModel/spec/PackageSpec.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& PackageSpec::classInfo() {
    static const ClassInfo info = RecordClass<PackageSpec>("dataModel.spec.PackageSpec")
                                      .extends<BaseSpec>()
                                      .field("name", &PackageSpec::name)
                                      .field("currency", &PackageSpec::currency)
                                      .field("priceTier", &PackageSpec::priceTier)
                                      .field("externalSpecId", &PackageSpec::externalSpecId)
                                      .field("eligibleForSales", &PackageSpec::eligibleForSales)
                                      .field("imageUrls", &PackageSpec::imageUrls)
                                      .build();
    return info;
}

}  // namespace lumi
