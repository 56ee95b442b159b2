#pragma once

#include <memory>

#include "platform/event/Connection.h"

namespace lumi {

class Application;
class HttpClient;

// Plugs the services' shared HTTP client into the shell's network phase: one poll a frame,
// which is where its channels' handlers run. The step keeps the client alive until the
// returned connection is disconnected or the shell ends.
Connection addNetworkFrameStep(Application& application, std::shared_ptr<HttpClient> http);

}  // namespace lumi
