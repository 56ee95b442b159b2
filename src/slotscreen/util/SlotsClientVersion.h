#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace lumi {

// The client version as a slot theme's layouts read it ("clientVersion"): one stable whole
// number made of the version's first three parts.
class SlotsClientVersion {
public:
    // The application's version, followed by " (" + the store label + ")" when the label
    // differs from it; an empty label adds nothing.
    static std::string versionText(std::string_view appVersion, std::string_view storeLabel);
    // Split at every ".": first part x 100000 + second x 100 + third. Each part counts its
    // leading digits (blanks before them skipped), so "7 (beta)" counts 7 and a part without
    // digits, like a missing one, 0.
    static int64_t versionNumber(std::string_view versionText);
    // The number of versionText, in decimal digits.
    static std::string clientVersion(std::string_view appVersion, std::string_view storeLabel);
};

}  // namespace lumi
