#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace lumi {

// What the ad network is told about the player.
struct AdSegment {
    double iapt = 0;   // total purchases in USD
    int isPaying = 0;  // 1 when iapt is above 0
    int level = 0;
    std::optional<int> age;
    std::optional<std::string> gender;
    std::optional<double> userCreationDate;  // milliseconds since the Unix epoch
    std::vector<std::pair<std::string, std::string>> custom;
};

}  // namespace lumi
