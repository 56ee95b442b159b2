#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace lumi {

// Dotted version numbers ("1.12.3") as the server, the bundle cache and the specs write them.
class VersionUtil {
public:
    // The dot-separated parts as integers. A part that is not a decimal integer counts as 0;
    // one beyond the 32-bit range is held at the nearest end of it.
    static std::vector<int32_t> parseVersion(std::string_view version);

    // Below 0, 0 or above 0. A version with more parts is the greater whatever the numbers
    // (1.0.0 is above 2.0): the result is then the first count of parts minus the second.
    // Otherwise it is the difference of the first parts that differ, held within int.
    static int compare(std::string_view version1, std::string_view version2);
};

}  // namespace lumi
