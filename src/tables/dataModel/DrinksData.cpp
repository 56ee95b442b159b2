/*
 * Describes the drink record to the record system, with no parent record class, in a static that
 * is built once and then shared by all callers.
 */
#include "tables/dataModel/DrinksData.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& DrinksData::classInfo() {
    static const ClassInfo info = RecordClass<DrinksData>("dataModel.DrinksData")
                                      .field("id", &DrinksData::id)
                                      .field("type", &DrinksData::type)
                                      .field("amount", &DrinksData::amount)
                                      .build();
    return info;
}

}  // namespace lumi
