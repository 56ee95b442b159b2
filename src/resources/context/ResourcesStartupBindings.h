#pragma once

namespace lumi {

class SceneGameContext;

// Adds to the composition root's start-up steps the bindings of this subsystem's classes: the
// device's bundle cache in its second device step, the resource manager in step 12.
void addResourcesStartupBindings(SceneGameContext& context);

}  // namespace lumi
