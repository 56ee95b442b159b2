#pragma once

#include <optional>
#include <string>

#include "core/record/Record.h"

namespace lumi {

// The addresses and keys of an OAuth provider, as data may name them; nothing fills or reads
// them yet, but data may carry the class.
class OAuthData : public Record {
    LUMI_RECORD(OAuthData)

    std::optional<std::string> authUrl;
    std::optional<std::string> tokenUrl;
    std::optional<std::string> apiKey;
    std::optional<std::string> apiSecret;
    std::optional<std::string> redirectUrl;
};

}  // namespace lumi
