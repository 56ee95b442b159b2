/*
 * Describes one e-mail entry of an account. Despite its name, badEmailAddress holds a date and not
 * an address: it is none until a bounce time is set, just as optedOut is for opting out.
 */
#include "server/dataModel/PlayerEmail.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& PlayerEmail::classInfo() {
    static const ClassInfo info = RecordClass<PlayerEmail>("dataModel.PlayerEmail")
                                      .field("network", &PlayerEmail::network)
                                      .field("emailAddress", &PlayerEmail::emailAddress)
                                      .field("badEmailAddress", &PlayerEmail::badEmailAddress)
                                      .field("optedOut", &PlayerEmail::optedOut)
                                      .build();
    return info;
}

}  // namespace lumi
