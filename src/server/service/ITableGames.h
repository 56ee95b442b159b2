#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/value/Value.h"

#include "server/service/ServiceCallback.h"

namespace lumi {

// Sitting down at a blackjack table of a theme; the success callback receives the table's
// data (its "specId" among it). The table games bind their own.
class ITableService {
public:
    virtual ~ITableService() = default;
    virtual void sitAtTheme(const std::string& theme, ServiceCallback success, ServiceCallback failure) = 0;
};

// The table the player sits at: its spec's theme, and what every table action command keeps
// up to date before its own work (the acting seat and hand, seat chips, the enabled buttons,
// the time left to act).
class ITableModel {
public:
    virtual ~ITableModel() = default;
    // The theme of the table's spec.
    virtual std::string specTheme() const = 0;
    // The id of the table the player sits at; 0 at none.
    virtual double tableId() const { return 0; }
    // Polls the table again (after a purchase, say); nothing where no table is built.
    virtual void startTableUpdate() {}

    virtual void setActiveSeatNumber(int32_t seat) = 0;
    virtual void setActiveHandNumber(int32_t hand) = 0;
    virtual void setChips(int32_t seat, double chips) = 0;
    // Every hand of every seat loses its buttons.
    virtual void clearEnabledButtons() = 0;
    virtual void setEnabledButtons(int32_t seat, int32_t hand, const std::vector<std::string>& buttons) = 0;
    // The seat number of that player; none when the player has no seat.
    virtual std::optional<int32_t> getSeatForPlayerId(const std::string& playerId) const = 0;
    // How many hands the seat holds; 0 for a seat that is not there.
    virtual int32_t handCount(int32_t seat) const = 0;
    // Starts the count of the seconds left to act by the deadline.
    virtual void startTimeRemainingToAct(Date deadline) = 0;
};

// Sitting down at a video-poker machine, dealing, drawing and leaving. The deal's and the
// draw's answers go out on their named signals; where no machine is built they do nothing.
class IVideoPokerService {
public:
    virtual ~IVideoPokerService() = default;
    virtual void sit(int32_t specId, ServiceCallback success, ServiceCallback failure) = 0;
    // betPerLine chips on each of linesPlayed coins (1 to 5).
    virtual void deal(int32_t /*specId*/, int32_t /*betPerLine*/, int32_t /*linesPlayed*/) {}
    // The positions (from 0) of the cards not held.
    virtual void draw(int32_t /*specId*/, const std::vector<int32_t>& /*discard*/, bool /*anticipation*/) {}
    virtual void leave(int32_t /*specId*/, ServiceCallback /*success*/, ServiceCallback /*failure*/) {}
};

}  // namespace lumi
