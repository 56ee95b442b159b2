#pragma once

namespace lumi {

// The player's state as the server last sent it. The player services hold it; its fields and
// the merging of the server's player object come with the player service.
class PlayerModel {
public:
    virtual ~PlayerModel() = default;
};

}  // namespace lumi
