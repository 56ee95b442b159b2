#pragma once

namespace lumi {

class SceneGameContext;

// Registers the slot extras' record classes and binds the competition and tournament listing
// services: one instance each, made when something first asks for it.
void addExtrasStartupBindings(SceneGameContext& context);

}  // namespace lumi
