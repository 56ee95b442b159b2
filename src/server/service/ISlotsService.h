#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "server/service/ServiceCallback.h"

namespace lumi {

class ClassInfo;
class EventDispatcher;
class ProgressiveState;

// The slots service: sitting down at a slot machine (as the play step asks it), spinning,
// keeping the seat alive, polling the game and leaving. The slot engine binds its own. The
// spin and poll operations take no functions: their answers reach the slot engine's signals.
class ISlotsService {
public:
    virtual ~ISlotsService() = default;
    // Asks the game for news, at most once every few seconds while nothing newer arrived.
    virtual void getSlotsBank() {}
    virtual void sit(int32_t specId, ServiceCallback success, ServiceCallback failure) = 0;
    // At the machine's next tournament game.
    virtual void sitAtTournament(int32_t specId, ServiceCallback success, ServiceCallback failure) = 0;
    // At a game the server already keeps for the player.
    virtual void sitAtGame(int32_t specId, int32_t gameId, ServiceCallback success, ServiceCallback failure) = 0;
    virtual void leave(ServiceCallback /*success*/, ServiceCallback /*failure*/) {}
    // A paid spin: the bet per line and the paylines played (rows per reel) at that game.
    virtual void bet(double /*lineBet*/, const std::vector<std::vector<int32_t>>& /*paylines*/, double /*bankId*/) {}
    virtual void freeSpin(double /*bankId*/) {}
    // A fixed, non-empty text that tells the slot flow it may spin; never sent.
    virtual std::string accessToken() const { return {}; }
    // A request of the service is in flight.
    virtual bool isProcessing() const { return false; }
    // Forgets the request in flight.
    virtual void abort() {}
    // The record class that later spin answers are built as.
    virtual void setResponseClass(const ClassInfo* /*responseClass*/) {}
    virtual void keepAlive() {}
    // Reference-counted: keep-alives go every 30 s until the last starter stops.
    virtual void startAutoKeepAlive() {}
    virtual void stopAutoKeepAlive() {}
};

// The progressive jackpots' service: the jackpot states of every machine, by machine spec id,
// fetched from the server and kept for the whole run. The states are the slot engine's records.
class ISlotsProgressiveService {
public:
    using States = std::map<int32_t, std::shared_ptr<ProgressiveState>>;

    virtual ~ISlotsProgressiveService() = default;
    // True while a request of this service is in flight.
    virtual bool alreadyAsking() const = 0;
    // Raises "change" with the states after every successful answer.
    virtual EventDispatcher& dispatcher() = 0;
    // Entries are added or replaced, never removed; callers may write entries themselves.
    virtual States& states() = 0;
    // Asks for the states of every machine. While a request is in flight the failure function
    // runs before this returns and nothing is sent.
    virtual void getCurrentStates(ServiceCallback success = {}, ServiceCallback failure = {}) = 0;
    // Asks for one machine's state, telling the server which tier the caller resets; refused
    // in flight as above.
    virtual void getCurrentStateOf(int32_t specId, int32_t resetTier, ServiceCallback success = {},
                                   ServiceCallback failure = {}) = 0;
};

// The slot tournaments' service, as a failed sit uses it.
class ISlotsTournamentsService {
public:
    virtual ~ISlotsTournamentsService() = default;
    // Marks the list of available tournaments, when one is held, as fetched at the start of
    // the epoch, so that it is fetched again when next needed.
    virtual void expireAvailableTournaments() = 0;
    // Asks for the tournaments the player can join; the listing keeps them with their time
    // of receipt. Nothing here until the listing is built.
    virtual void getAvailableTournaments() {}
};

}  // namespace lumi
