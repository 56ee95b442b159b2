#pragma once

namespace lumi {

class NamedSignalCommandMap;

// Binds the table's game actions, each on its own action signal under its name and in the
// order the wiring table lists them, to the command that table names, with "DefaultTableAction"
// (the table's fallback) first. A tournament's end is the slot engine's to bind. A name whose
// command this library lacks is a wiring fault (std::logic_error).
void bindTableActionCommands(NamedSignalCommandMap& map);

}  // namespace lumi
