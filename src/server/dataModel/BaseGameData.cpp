/*
 * Describes a seated game's record as an IDataModel with seven fields, the last of them a list of
 * actions whose concrete classes are chosen by name from the data.
 */
#include "server/dataModel/BaseGameData.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& BaseGameData::classInfo() {
    // IDataModel's description is completed while this one is being built, so it must not call
    // back here. pkg and typeField belong to actions, so keep both directly behind it.
    static const ClassInfo info = RecordClass<BaseGameData>("dataModel.BaseGameData")
                                      .implements(IDataModel::classInfo())
                                      .field("id", &BaseGameData::id)
                                      .field("revision", &BaseGameData::revision)
                                      .field("status", &BaseGameData::status)
                                      .field("serverTime", &BaseGameData::serverTime)
                                      .field("state", &BaseGameData::state)
                                      .field("lastSocialEventTime", &BaseGameData::lastSocialEventTime)
                                      .field("actions", &BaseGameData::actions)
                                      .pkg("dataModel.action")
                                      .typeField("type")
                                      .build();
    return info;
}

}  // namespace lumi
