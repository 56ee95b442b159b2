/*
 * Describes a jackpot tier by two amounts, `seed` and `max`. Both are NaN until filled in, which
 * tells an absent amount from a real 0.
 */
#include "slots/dataModel/spec/ProgressiveTierSpec.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& ProgressiveTierSpec::classInfo() {
    static const ClassInfo info = RecordClass<ProgressiveTierSpec>("dataModel.spec.ProgressiveTierSpec")
                                      .field("seed", &ProgressiveTierSpec::seed)
                                      .field("max", &ProgressiveTierSpec::max)
                                      .build();
    return info;
}

}  // namespace lumi
