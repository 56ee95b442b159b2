/*
 * Prefixes each message and hands it to DebugTrace at once.
 */
#include "core/error/JSConsole.h"

#include <string>

#include "platform/trace/DebugTrace.h"

namespace lumi {

void JSConsole::log(std::string_view message) { DebugTrace::write("[JSConsole] " + std::string(message)); }

}  // namespace lumi
