#pragma once

#include "tables/command/action/TableActionCommand.h"

namespace lumi {

// A player was knocked out of the table's tournament: logged only.
class TournamentBustOutActionCommand : public TableActionCommand {
public:
    void execute() override;
};

}  // namespace lumi
