/*
 * Turns a version text into one comparable whole number. The application version and an optional
 * store label are joined, split at dots, and the leading digits of the first three parts are
 * weighted and summed.
 */
#include "slotscreen/util/SlotsClientVersion.h"

#include <array>

namespace lumi {
namespace {

// Digits beyond this many cannot change a stable number; they are ignored, not overflowed.
constexpr std::size_t kMaxPartDigits = 9;

int64_t leadingNumber(std::string_view part) {
    std::size_t i = 0;
    while (i < part.size() && part[i] == ' ') ++i;
    int64_t value = 0;
    for (std::size_t digits = 0; i < part.size() && part[i] >= '0' && part[i] <= '9'; ++i, ++digits) {
        // Digits after the ninth are still consumed, just not added.
        if (digits < kMaxPartDigits) value = value * 10 + (part[i] - '0');
    }
    return value;
}

}  // namespace

std::string SlotsClientVersion::versionText(std::string_view appVersion, std::string_view storeLabel) {
    std::string text(appVersion);
    if (!storeLabel.empty() && storeLabel != appVersion) text += " (" + std::string(storeLabel) + ")";
    return text;
}

// "7.12.3" gives 7 x 100000 + 12 x 100 + 3 = 701203.
int64_t SlotsClientVersion::versionNumber(std::string_view versionText) {
    static constexpr std::array<int64_t, 3> kWeights{100000, 100, 1};
    int64_t number = 0;
    std::size_t start = 0;
    for (int64_t weight : kWeights) {
        if (start > versionText.size()) break;
        const std::size_t dot = versionText.find('.', start);
        const std::size_t end = dot == std::string_view::npos ? versionText.size() : dot;
        number += weight * leadingNumber(versionText.substr(start, end - start));
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    return number;
}

std::string SlotsClientVersion::clientVersion(std::string_view appVersion, std::string_view storeLabel) {
    // With a three-part version the label does not count: the third part of "1.2.3 (4.5)" is "3
    // (4", read as 3, so the result is 100203.
    return std::to_string(versionNumber(versionText(appVersion, storeLabel)));
}

}  // namespace lumi
