#pragma once

#include <optional>
#include <string>

#include "core/record/Record.h"
#include "platform/value/Value.h"

namespace lumi {

// One e-mail address of an account, with its network and the times it bounced and opted out.
class PlayerEmail : public Record {
    LUMI_RECORD(PlayerEmail)

    std::optional<std::string> network;
    std::optional<std::string> emailAddress;
    std::optional<Date> badEmailAddress;
    std::optional<Date> optedOut;
};

}  // namespace lumi
