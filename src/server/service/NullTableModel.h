#pragma once

#include <optional>
#include <string>
#include <vector>

#include "server/service/ITableGames.h"

namespace lumi {

// The table model while no card table is built or the player sits at none: no theme, no
// seats, and the bookkeeping of table actions changes nothing.
class NullTableModel : public ITableModel {
public:
    std::string specTheme() const override { return {}; }
    void setActiveSeatNumber(int32_t) override {}
    void setActiveHandNumber(int32_t) override {}
    void setChips(int32_t, double) override {}
    void clearEnabledButtons() override {}
    void setEnabledButtons(int32_t, int32_t, const std::vector<std::string>&) override {}
    std::optional<int32_t> getSeatForPlayerId(const std::string&) const override { return std::nullopt; }
    int32_t handCount(int32_t) const override { return 0; }
    void startTimeRemainingToAct(Date) override {}
};

}  // namespace lumi
