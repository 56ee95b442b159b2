#pragma once

#include <optional>
#include <string>

namespace lumi {

// What a received link or push message carried for the game: a reward ticket to claim, and
// whether it has been rewarded already.
struct LinkData {
    std::optional<std::string> ticketId;
    bool rewarded = false;
};

}  // namespace lumi
