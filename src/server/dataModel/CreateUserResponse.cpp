/*
 * Describes the account-creation answer as a Response with one added field, vantId, which is
 * optional, so test it before use.
 */
#include "server/dataModel/CreateUserResponse.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& CreateUserResponse::classInfo() {
    static const ClassInfo info = RecordClass<CreateUserResponse>("dataModel.CreateUserResponse")
                                      .extends<Response>()
                                      .field("vantId", &CreateUserResponse::vantId)
                                      .build();
    return info;
}

}  // namespace lumi
