/*
 * Builds the description of a prize once. The additional prizes are PickGamePrize records
 * themselves, so prizes can nest; the pkg call after that list belongs to it and has to stay ahead
 * of the next field.
 */
#include "slots/dataModel/bonus/PickGamePrize.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& PickGamePrize::classInfo() {
    using P = PickGamePrize;
    static const ClassInfo info = RecordClass<P>("dataModel.bonus.PickGamePrize")
                                      .field("attributes", &P::attributes)
                                      .field("type", &P::type)
                                      .field("additionalPrizes", &P::additionalPrizes)
                                      .pkg("dataModel.bonus")
                                      .field("amount", &P::amount)
                                      .build();
    return info;
}

}  // namespace lumi
