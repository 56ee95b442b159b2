#pragma once

#include <string>
#include <string_view>

namespace lumi {

// Builds the full address of a request path or an asset path.
class IUrlBuilder {
public:
    virtual ~IUrlBuilder() = default;
    virtual std::string buildUrl(std::string_view path) = 0;
};

}  // namespace lumi
