#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/dataModel/event/PlayerEvent.h"
#include "core/record/Record.h"
#include "platform/value/Value.h"
#include "server/dataModel/Version.h"

namespace lumi {

// The envelope a standard game-server answer may carry at its top level, and the base of the
// per-request answer records. Each field is absent when the answer lacks it.
class Response : public Record {
    LUMI_RECORD(Response)

    std::optional<std::string> message;
    std::optional<std::string> systemNotice;
    // "OK", "RETRY", "FAIL" or "UNCHANGED".
    std::optional<std::string> status;
    // The server context of the session that answered.
    std::optional<std::string> contextId;
    std::vector<std::shared_ptr<PlayerEvent>> playerEvents;
    // Promotion specs, handed on to the promotions service as the mapper built them.
    Value activePromotions;
    // The player's chip bank, as the mapper built it.
    Value playerBank;
    // The server's version, three numbers joined by ".".
    std::optional<std::string> version;
    // The lowest client version the server accepts.
    std::shared_ptr<Version> minimumVersion;
    bool banned = false;
};

}  // namespace lumi
