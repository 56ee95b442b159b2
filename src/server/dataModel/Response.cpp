/*
 * Names the envelope fields that an answer record takes over by extending Response. The texts are
 * empty optionals and minimumVersion a null pointer until filled in, so test them before use.
 * playerEvents and banned have no such unset state: left untouched, they read as no events and not
 * banned.
 */
#include "server/dataModel/Response.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& Response::classInfo() {
    static const ClassInfo info = RecordClass<Response>("dataModel.Response")
                                      .field("message", &Response::message)
                                      .field("systemNotice", &Response::systemNotice)
                                      .field("status", &Response::status)
                                      .field("contextId", &Response::contextId)
                                      .field("playerEvents", &Response::playerEvents)
                                      .pkg("dataModel.event")
                                      .field("activePromotions", &Response::activePromotions)
                                      .field("playerBank", &Response::playerBank)
                                      .field("version", &Response::version)
                                      .field("minimumVersion", &Response::minimumVersion)
                                      .field("banned", &Response::banned)
                                      .build();
    return info;
}

}  // namespace lumi
