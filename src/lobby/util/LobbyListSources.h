#pragma once

#include <memory>
#include <string>

#include "lobby/util/LobbyListBuild.h"
#include "platform/value/Value.h"

namespace lumi {

class ICardGameSpecs;
class IGameSpecs;
class Injector;
class PlayerModel;

// Where the lobby's list build takes its inputs at arrival: the spec store (the slot machines
// of the start-up data and the settings), the card-table specs, the player's experiments and
// lobby override, and the application's version. Any of them missing gives no input of its kind.
struct LobbyListSources {
    std::shared_ptr<IGameSpecs> specs;
    std::shared_ptr<ICardGameSpecs> cardGames;
    std::shared_ptr<PlayerModel> player;
    std::string appVersion;

    // The spec store, the card-table specs, the player model and the "appVersion" value of the
    // injector, those mapped.
    static LobbyListSources fromInjector(Injector& in);

    // The inputs as they stand now, with the lobby bundle's "Pages" object.
    LobbyListInputs inputs(Value pages) const;
};

}  // namespace lumi
