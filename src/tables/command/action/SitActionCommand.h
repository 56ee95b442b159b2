#pragma once

#include <memory>

#include "tables/command/action/TableActionCommand.h"

namespace lumi {

class BaseSignal;

// A player sat down: a new seat with their identity (and house suit), chips and experience,
// and the buttons for its hand 0. The local player's own sit also gives the player model the
// seat and the table, and starts the countdown to bet; another player's starts none. The
// friends' status is asked for again either way.
class SitActionCommand : public TableActionCommand {
public:
    void inject(Injector& injector) override;
    void execute() override;

private:
    std::shared_ptr<BaseSignal> updateFriendsStatus_;
};

}  // namespace lumi
