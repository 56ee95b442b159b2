#pragma once

#include <memory>
#include <string_view>

#include "platform/event/Event.h"

namespace lumi {

class CompetitionPlayer;
class SlotMachinePlayer;
class Texture;

// Raised on the tournament side bar when a player's profile picture has loaded, so that every
// row showing that player can take it from the one load.
class PlayerProfilePicLoadedEvent : public Event {
public:
    static constexpr std::string_view TYPE = "PlayerProfilePicLoaded";

    PlayerProfilePicLoadedEvent(std::shared_ptr<SlotMachinePlayer> player, std::shared_ptr<Texture> texture)
        : Event(TYPE), player(std::move(player)), texture(std::move(texture)) {}
    // A competition board's entrant.
    PlayerProfilePicLoadedEvent(std::shared_ptr<CompetitionPlayer> entrant, std::shared_ptr<Texture> texture)
        : Event(TYPE), competitor(std::move(entrant)), texture(std::move(texture)) {}

    std::shared_ptr<SlotMachinePlayer> player;
    std::shared_ptr<CompetitionPlayer> competitor;
    std::shared_ptr<Texture> texture;
};

}  // namespace lumi
