#pragma once

#include <map>
#include <optional>
#include <string>
#include <variant>

#include "platform/value/Value.h"

namespace lumi::devserver {

// The lobby overrides that the test control hands players, each carried once, as the key
// "lobbyData", by that player's next "common/playerData" answer. Kept for this run only.
class LobbyOverrides {
public:
    using Fields = std::map<std::string, std::string>;

    // The override of the control's fields: featuredID (a number), slotIDs and tournamentIDs
    // (spec ids joined by ","; empty: an empty list) and style (a page type). A field not
    // given is left out of the override, as a server may leave it out. An error text for an id
    // that is no whole number.
    static std::variant<Value, std::string> fromFields(const Fields& fields);

    // The player's next answer carries this override, in place of one not handed out yet.
    void put(const std::string& userId, Value lobbyData);
    // The player's override not handed out yet, handed out now; none without one.
    std::optional<Value> take(const std::string& userId);

private:
    std::map<std::string, Value> pending_;
};

}  // namespace lumi::devserver
