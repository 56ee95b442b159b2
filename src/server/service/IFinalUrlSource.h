#pragma once

#include <string>
#include <string_view>

namespace lumi {

// The URL an asset path is finally downloaded from, as the resource manager gives it.
class IFinalUrlSource {
public:
    virtual ~IFinalUrlSource() = default;
    virtual std::string getFinalUrl(std::string_view path) = 0;
};

}  // namespace lumi
