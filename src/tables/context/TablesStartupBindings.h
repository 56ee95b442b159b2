#pragma once

namespace lumi {

class SceneGameContext;

// The card tables' wiring: their records by name, the one table model (also the interface
// the session steps and the table commands reach), the reset signal, and the table specs read
// by the lobby's cards and the play steps.
void addTablesStartupBindings(SceneGameContext& context);

}  // namespace lumi
