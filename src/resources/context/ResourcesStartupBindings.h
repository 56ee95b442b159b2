#pragma once

namespace lumi {

class SceneGameContext;

// Adds to the composition root's start-up steps the bindings of this subsystem's classes: step 0
// installs the image codec as the WebP decoder (unless one is installed); the device's second step ("mobileStartup1") binds IResourceCache, and MobileResourceCache under
// its own type, to one shared bundle cache over the runtime's application and storage folders
// and the application's scheduler. A context without the device steps binds no cache. Step 12
// binds the resource manager, IResourceManager, through which the session's steps load, and
// the collaborators every resource is built with (ResourceServices, made on first request from
// what is bound then); the last step, before init, makes the named "ServiceRetrySignal" the
// signal resources dispatch before each retry.
void addResourcesStartupBindings(SceneGameContext& context);

}  // namespace lumi
