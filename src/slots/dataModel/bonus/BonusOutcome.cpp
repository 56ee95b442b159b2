/*
 * Builds the record description of a bonus result once, on first use. The field names are strings
 * separate from the C++ members, so renaming a member alone leaves the record's field name as it
 * was.
 */
#include "slots/dataModel/bonus/BonusOutcome.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& BonusOutcome::classInfo() {
    static const ClassInfo info = RecordClass<BonusOutcome>("dataModel.bonus.BonusOutcome")
                                      .field("bet", &BonusOutcome::bet)
                                      .field("name", &BonusOutcome::name)
                                      .field("initialContextValues", &BonusOutcome::initialContextValues)
                                      .build();
    return info;
}

}  // namespace lumi
