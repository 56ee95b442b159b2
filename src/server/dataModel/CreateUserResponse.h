#pragma once

#include <optional>
#include <string>

#include "server/dataModel/Response.h"

namespace lumi {

// The answer to an account creation ("user/create"): the envelope and the new account's id.
class CreateUserResponse : public Response {
    LUMI_RECORD(CreateUserResponse)

    std::optional<std::string> vantId;
};

}  // namespace lumi
