#pragma once

#include <memory>
#include <string_view>

#include "tables/command/action/TableActionCommand.h"

namespace lumi {

class SlotsBankModel;

// The table's tournament started: the slot room's state says so and every present seat, the
// dealer's too, starts with the starting chips.
class TournamentStartedActionCommand : public TableActionCommand {
public:
    static constexpr std::string_view TOURNAMENT_IN_PROGRESS = "TOURNAMENT_IN_PROGRESS";

    void inject(Injector& injector) override;
    void execute() override;

private:
    std::shared_ptr<SlotsBankModel> slotsBankModel_;
};

}  // namespace lumi
