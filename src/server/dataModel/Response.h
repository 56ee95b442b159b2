#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/value/Value.h"
#include "server/dataModel/Version.h"

namespace lumi {

// The envelope a standard game-server answer may carry at its top level. Each field is absent
// when the answer lacks it.
class Response {
public:
    virtual ~Response() = default;

    // Reads the envelope fields of a decoded answer; fields of the wrong kind count as absent.
    static std::shared_ptr<Response> fromValue(const Value& answer);

    std::optional<std::string> message;
    std::optional<std::string> systemNotice;
    std::optional<std::string> status;
    std::optional<std::string> contextId;
    // The events as they arrived; the request layer maps and removes them.
    Value playerEvents;
    // Handed on to the promotions service.
    Value activePromotions;
    Value playerBank;
    std::optional<std::string> version;
    std::shared_ptr<const Version> minimumVersion;
    std::optional<bool> banned;
};

}  // namespace lumi
