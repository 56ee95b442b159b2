#pragma once

#include <string_view>

namespace lumi {

// Names of resource bundles that come from outside (server answers, downloaded data) become
// asset addresses and cache paths: only a plain name of letters, digits, "_" and "-" is one.
class BundleNames {
public:
    static bool isPlain(std::string_view name);
};

}  // namespace lumi
