#pragma once

#include <cstdint>

#include "server/service/ServiceCallback.h"

namespace lumi {

// Sitting down at a slot machine, as the play step asks it; the slot engine binds its own.
class ISlotsService {
public:
    virtual ~ISlotsService() = default;
    virtual void sit(int32_t specId, ServiceCallback success, ServiceCallback failure) = 0;
    // At a game the server already keeps for the player.
    virtual void sitAtGame(int32_t specId, int32_t gameId, ServiceCallback success, ServiceCallback failure) = 0;
    // At the machine's tournament.
    virtual void sitAtTournament(int32_t specId, ServiceCallback success, ServiceCallback failure) = 0;
};

// The progressive jackpots' service: the current jackpot states.
class ISlotsProgressiveService {
public:
    virtual ~ISlotsProgressiveService() = default;
    virtual void getCurrentStates() = 0;
};

// The slot tournaments' service, as a failed sit uses it.
class ISlotsTournamentsService {
public:
    virtual ~ISlotsTournamentsService() = default;
    // Marks the list of available tournaments, when one is held, as fetched at the start of
    // the epoch, so that it is fetched again when next needed.
    virtual void expireAvailableTournaments() = 0;
};

}  // namespace lumi
