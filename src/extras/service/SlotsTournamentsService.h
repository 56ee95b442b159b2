#pragma once

#include <memory>

#include "platform/value/Value.h"
#include "server/service/BaseService.h"
#include "server/service/ISlotsService.h"

namespace lumi {

class GameList;

// The tournament listing over the game server: posts "slots/tournaments/available" and
// "slots/tournaments/current" with no fields of their own, one request at a time for both.
// "OK" stores a new, time-stamped list of the answer's games (their players ordered by place)
// and hands it to the success function; "FAIL" runs the failure function; any other status is
// logged as an error and runs neither. The lists are only ever replaced, never cleared.
class SlotsTournamentsService : public BaseService, public ISlotsTournamentsService {
public:
    explicit SlotsTournamentsService(ServiceDependencies dependencies);

    bool alreadyAsking() const override { return isProcessing(); }
    std::shared_ptr<GameList> availableTournaments() const override { return available_; }
    std::shared_ptr<GameList> currentTournaments() const override { return current_; }
    void expireAvailableTournaments() override;
    void getAvailableTournaments(ServiceCallback success = {}, ServiceCallback failure = {}) override;
    void getCurrentTournaments(ServiceCallback success = {}, ServiceCallback failure = {}) override;

protected:
    void handleLoadComplete(const Value& decoded) override;

private:
    void ask(std::string_view path, ServiceCallback success, ServiceCallback failure);
    std::shared_ptr<GameList> readList(const Value& decoded) const;

    std::shared_ptr<GameList> available_;
    std::shared_ptr<GameList> current_;
};

}  // namespace lumi
