/*
 * Maps the wheel values and the product number. An unfilled record holds an empty slices list and
 * productID 0, so check the list before indexing it.
 */
#include "server/dataModel/SuperWheelSettings.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& SuperWheelSettings::classInfo() {
    static const ClassInfo info = RecordClass<SuperWheelSettings>("dataModel.SuperWheelSettings")
                                      .field("slices", &SuperWheelSettings::slices)
                                      .field("productID", &SuperWheelSettings::productID)
                                      .build();
    return info;
}

}  // namespace lumi
