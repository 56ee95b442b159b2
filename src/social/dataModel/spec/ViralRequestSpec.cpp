/*
 * Describes a request kind's spec for the record system: its texts, reward settings and limits on
 * sending and accepting, on top of what BaseSpec describes. The description is built on the first
 * call and shared by later ones, so the field list is fixed for the whole run.
 */
#include "social/dataModel/spec/ViralRequestSpec.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& ViralRequestSpec::classInfo() {
    using S = ViralRequestSpec;
    // Each string is paired with a member by hand, and the compiler does not compare the two: a
    // misspelled name still builds, but no longer matches the data's field. Members of similar
    // name, such as minutesSends and minutesAccepts, are easy to swap here for the same reason.
    static const ClassInfo info = RecordClass<S>("dataModel.spec.ViralRequestSpec")
                                      .extends<BaseSpec>()
                                      .field("requestType", &S::requestType)
                                      .field("requestDialogTitle", &S::requestDialogTitle)
                                      .field("requestMessage", &S::requestMessage)
                                      .field("icon", &S::icon)
                                      .field("hoursBetweenSends", &S::hoursBetweenSends)
                                      .field("validDurationDays", &S::validDurationDays)
                                      .field("_comment", &S::_comment)
                                      .field("rewardType", &S::rewardType)
                                      .field("minBetQualifier", &S::minBetQualifier)
                                      .field("chipsAmount", &S::chipsAmount)
                                      .field("giftSendLimitExperiment", &S::giftSendLimitExperiment)
                                      .field("experimentVariable", &S::experimentVariable)
                                      .field("minutesSends", &S::minutesSends)
                                      .field("numberSends", &S::numberSends)
                                      .field("minutesAccepts", &S::minutesAccepts)
                                      .field("numberAccepts", &S::numberAccepts)
                                      .field("accumulativeSpecs", &S::accumulativeSpecs)
                                      .field("a2u", &S::a2u)
                                      .build();
    return info;
}

}  // namespace lumi
