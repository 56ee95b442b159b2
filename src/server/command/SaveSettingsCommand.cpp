/*
 * Forwards each run to the injected player service as one settings save, or does nothing without a
 * service.
 */
#include "server/command/SaveSettingsCommand.h"

#include "platform/inject/Injector.h"
#include "server/service/IPlayerService.h"

namespace lumi {

void SaveSettingsCommand::inject(Injector& injector) { injector.fill(players_); }

void SaveSettingsCommand::execute() {
    if (players_) players_->savePlayerSettings();
}

}  // namespace lumi
