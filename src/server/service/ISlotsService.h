#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "server/service/ServiceCallback.h"

namespace lumi {

class ClassInfo;
class EventDispatcher;
class GameList;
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

// The slot tournament listing: the tournament games open for entry ("available") and those in
// which the player has a seat ("current"), each kept as the last successful answer with its
// time of receipt. One instance serves every reader, so they share the lists and the one
// request slot. `GameList` is the slot engine's record of one answer; it is only named here.
class ISlotsTournamentsService {
public:
    static constexpr std::string_view REQUEST_AVAILABLE_TOURNAMENTS = "slots/tournaments/available";
    static constexpr std::string_view REQUEST_CURRENT_TOURNAMENTS = "slots/tournaments/current";

    virtual ~ISlotsTournamentsService() = default;
    // True while a request of the service is in flight, whichever list it asks for.
    virtual bool alreadyAsking() const { return false; }
    // The last successful answers, or null before the first. A new answer is a new object.
    virtual std::shared_ptr<GameList> availableTournaments() const { return nullptr; }
    virtual std::shared_ptr<GameList> currentTournaments() const { return nullptr; }
    // Marks the list of available tournaments, when one is held, as fetched at the start of
    // the epoch, so that it is fetched again when next needed.
    virtual void expireAvailableTournaments() = 0;
    // Ask for the open games and for the player's games. The success function receives the
    // new list on the next frame, the failure function nothing; while a request is in flight
    // the failure function runs before this returns and nothing is sent.
    virtual void getAvailableTournaments(ServiceCallback /*success*/ = {}, ServiceCallback /*failure*/ = {}) {}
    virtual void getCurrentTournaments(ServiceCallback /*success*/ = {}, ServiceCallback /*failure*/ = {}) {}
};

}  // namespace lumi
