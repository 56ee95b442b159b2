/*
 * Describes a feed post's spec for the record system, adding its own fields to those of BaseSpec.
 * The list is written by hand beside the class, so a member added there stays unknown to the
 * record system until it gets a line here.
 */
#include "social/dataModel/spec/ViralFeedSpec.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& ViralFeedSpec::classInfo() {
    using S = ViralFeedSpec;
    // extends ties in the base class's description, which is why no BaseSpec field is repeated
    // below. The actions field holds FeedActionData records, which have their own description. The
    // strings are the names under which data is matched, so they must not follow a C++ rename.
    static const ClassInfo info = RecordClass<S>("dataModel.spec.ViralFeedSpec")
                                      .extends<BaseSpec>()
                                      .field("_comment", &S::_comment)
                                      .field("picture", &S::picture)
                                      .field("name", &S::name)
                                      .field("caption", &S::caption)
                                      .field("description", &S::description)
                                      .field("ref", &S::ref)
                                      .field("validDurationDays", &S::validDurationDays)
                                      .field("numClaimsAllowed", &S::numClaimsAllowed)
                                      .field("reward", &S::reward)
                                      .field("senderReward", &S::senderReward)
                                      .field("hoursBetweenSends", &S::hoursBetweenSends)
                                      .field("retired", &S::retired)
                                      .field("openGraphStoryName", &S::openGraphStoryName)
                                      .field("openGraphObjectName", &S::openGraphObjectName)
                                      .field("actions", &S::actions)
                                      .field("minutesBetweenShare", &S::minutesBetweenShare)
                                      .field("pauseOnFacebook", &S::pauseOnFacebook)
                                      .build();
    return info;
}

}  // namespace lumi
