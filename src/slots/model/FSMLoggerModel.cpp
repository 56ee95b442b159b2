/*
 * Sends state machine messages and phase changes to a console at debug level, dropping them when
 * no console exists.
 */
#include "slots/model/FSMLoggerModel.h"

#include "core/model/ConsoleModel.h"
#include "platform/inject/Injector.h"

namespace lumi {

void FSMLoggerModel::inject(Injector& in) { in.fill(console_); }

void FSMLoggerModel::log(const std::string& message) {
    if (ConsoleModel* c = console()) c->logDebug(message);
}

void FSMLoggerModel::logPhase(StatePhase phase, const std::string& stateName) {
    if (ConsoleModel* c = console()) c->logDebug(std::string(PHASE_PREFIX) + statePhaseName(phase) + STATE_SEPARATOR + stateName);
}

// Resolved on each call, so an application console created later is still picked up.
ConsoleModel* FSMLoggerModel::console() const { return console_ ? console_.get() : ConsoleModel::instance(); }

}  // namespace lumi
