#pragma once

namespace lumi {

class SceneGameContext;

// Adds to the composition root's start-up steps the bindings of this subsystem's classes: the
// device's second step ("mobileStartup1") binds IResourceCache, and MobileResourceCache under
// its own type, to one shared bundle cache over the runtime's application and storage folders
// and the application's scheduler (a context without the device steps binds no cache); step
// 12 binds the resource manager, IResourceManager, through which the session's steps load.
void addResourcesStartupBindings(SceneGameContext& context);

}  // namespace lumi
