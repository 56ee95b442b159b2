/*
 * Splits dotted versions into integers and compares them; the sign of the result tells the order,
 * and 0 means equal. The number of parts is compared first, so "1.0.0" ranks above "2.0"; only
 * versions with equally many parts are compared part by part, from the left.
 */
#include "core/util/VersionUtil.h"

#include <algorithm>
#include <limits>

namespace lumi {
namespace {

// An empty part, or one with a character other than digits after its sign, counts as 0, so "3b"
// gives 0, not 3.
int32_t parsePart(std::string_view part) {
    bool negative = false;
    if (!part.empty() && (part.front() == '-' || part.front() == '+')) {
        negative = part.front() == '-';
        part.remove_prefix(1);
    }
    if (part.empty()) return 0;
    int64_t value = 0;
    // One past the int32_t maximum, so that a negative part can still reach the minimum; capping
    // at each digit also keeps value from overflowing.
    constexpr int64_t kLimit = int64_t{std::numeric_limits<int32_t>::max()} + 1;
    for (const char c : part) {
        if (c < '0' || c > '9') return 0;
        value = std::min(kLimit, value * 10 + (c - '0'));
    }
    if (negative) return static_cast<int32_t>(-value);
    return static_cast<int32_t>(std::min<int64_t>(value, std::numeric_limits<int32_t>::max()));
}

}  // namespace

std::vector<int32_t> VersionUtil::parseVersion(std::string_view version) {
    std::vector<int32_t> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = version.find('.', start);
        parts.push_back(parsePart(version.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start)));
        if (dot == std::string_view::npos) return parts;
        start = dot + 1;
    }
}

int VersionUtil::compare(std::string_view version1, std::string_view version2) {
    const std::vector<int32_t> a = parseVersion(version1);
    const std::vector<int32_t> b = parseVersion(version2);
    if (a.size() != b.size()) {
        const int64_t difference = static_cast<int64_t>(a.size()) - static_cast<int64_t>(b.size());
        return static_cast<int>(std::clamp<int64_t>(difference, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i]) {
            // Widened first, because the difference of two int32_t values may not fit in one.
            const int64_t difference = int64_t{a[i]} - int64_t{b[i]};
            return static_cast<int>(std::clamp<int64_t>(difference, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
        }
    }
    return 0;
}

}  // namespace lumi
