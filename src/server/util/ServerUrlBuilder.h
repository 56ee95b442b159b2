#pragma once

#include "server/util/IUrlBuilder.h"

namespace lumi {

// The game server's request addresses. Bound under "serverUrlBuilder"; until the request layer
// fills it in, an address is its path.
class ServerUrlBuilder : public IUrlBuilder {
public:
    std::string buildUrl(std::string_view path) override { return std::string(path); }
};

}  // namespace lumi
