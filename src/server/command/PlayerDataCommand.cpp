/*
 * Forwards each run to the injected player service as one data update, or does nothing without a
 * service.
 */
#include "server/command/PlayerDataCommand.h"

#include "platform/inject/Injector.h"
#include "server/service/IPlayerService.h"

namespace lumi {

void PlayerDataCommand::inject(Injector& injector) { injector.fill(players_); }

void PlayerDataCommand::execute() {
    if (players_) players_->updatePlayerData();
}

}  // namespace lumi
