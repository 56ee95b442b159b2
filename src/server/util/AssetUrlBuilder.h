#pragma once

#include "server/util/IUrlBuilder.h"

namespace lumi {

// The asset servers' addresses. Bound under "assetUrlBuilder"; until the request layer fills it
// in, an address is its path.
class AssetUrlBuilder : public IUrlBuilder {
public:
    std::string buildUrl(std::string_view path) override { return std::string(path); }
};

}  // namespace lumi
