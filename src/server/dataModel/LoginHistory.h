#pragma once

#include <memory>
#include <vector>

#include "core/record/Record.h"
#include "server/dataModel/Login.h"

namespace lumi {

// The first and the last logins of an account.
class LoginHistory : public Record {
    LUMI_RECORD(LoginHistory)

    std::vector<std::shared_ptr<Login>> firsts;
    std::vector<std::shared_ptr<Login>> lasts;
};

}  // namespace lumi
