/*
 * Describes the login answer as a record that also implements the IDataModel interface. Its nested
 * lobby, wheel and segment records are registered as shared pointers, which stay null until
 * something sets them.
 */
#include "server/dataModel/LoginData.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& LoginData::classInfo() {
    using L = LoginData;
    // The interface's description is fetched while this static is being initialized, so that code
    // must not call back into this function: re-entering the initialization is undefined
    // behaviour.
    static const ClassInfo info = RecordClass<L>("dataModel.LoginData")
                                      .implements(IDataModel::classInfo())
                                      .field("status", &L::status)
                                      .field("contextId", &L::contextId)
                                      .field("userId", &L::userId)
                                      .field("sessionStartTime", &L::sessionStartTime)
                                      .field("tags", &L::tags)
                                      .field("lobbyData", &L::lobbyData)
                                      .field("superWheelSettings", &L::superWheelSettings)
                                      .field("segmentData", &L::segmentData)
                                      .build();
    return info;
}

}  // namespace lumi
