/*
 * Describes a feed action for the record system, so that the entries of a feed spec's action list
 * have a class description of their own, built on the first call.
 */
#include "social/dataModel/FeedActionData.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& FeedActionData::classInfo() {
    static const ClassInfo info = RecordClass<FeedActionData>("dataModel.FeedActionData")
                                      .field("name", &FeedActionData::name)
                                      .field("link", &FeedActionData::link)
                                      .build();
    return info;
}

}  // namespace lumi
