#pragma once

namespace lumi {

class SceneGameContext;

// Adds to the composition root's start-up steps the bindings of this subsystem's classes: step 0
// installs the image codec as the WebP decoder (unless one is installed); the device's second
// step ("mobileStartup1") binds IResourceCache, and MobileResourceCache under its own type, to
// one shared bundle cache over the runtime's application and storage folders and the
// application's scheduler. A context without the device steps binds no cache. Step 12 binds
// the collaborators every resource is built with (ResourceServices, made on first request from
// what is bound then, with the loaders over the runtime's HTTP client and folders, polled in
// the shell's network phase), and the one ResourceManager, made on first request, also as the
// loading progress's ILoaderProgressSource and as IResourceManager, through which the
// session's steps load; the last step, before init, makes the named "ServiceRetrySignal" the
// signal resources dispatch before each retry.
void addResourcesStartupBindings(SceneGameContext& context);

}  // namespace lumi
