#pragma once

namespace lumi {

class SceneGameContext;

// Adds the server classes that the device context binds in its own steps: the encrypted
// store, the server environment and the device id (first device step); the account,
// asset-address and version services (second); the start-up probe (fifth); the login model's
// platform when the network check begins; and, once the probe succeeded, the server's
// version in the version model.
void addDeviceStartupBindings(SceneGameContext& context);

}  // namespace lumi
