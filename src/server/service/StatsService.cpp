/*
 * Asks the server for one player's profile by id, unless the id is blank.
 */
#include "server/service/StatsService.h"

#include <algorithm>
#include <cctype>

#include "platform/value/Object.h"

namespace lumi {

void StatsService::getPlayerProfile(const std::string& playerId, bool, const std::string&) {
    // An empty id counts as blank too, since all_of is true for no characters; unsigned char keeps
    // isspace defined for bytes above 127.
    const bool blank =
        std::all_of(playerId.begin(), playerId.end(), [](unsigned char c) { return std::isspace(c) != 0; });
    if (blank) return;
    auto data = Object::make();
    data->set("playerId", Value(playerId));
    requestURL(PLAYER_PROFILE, Value(data), HttpMethod::Post);
}

}  // namespace lumi
