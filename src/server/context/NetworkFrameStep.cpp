/*
 * Registers a frame step that polls the HTTP client and ignores the frame's time argument.
 */
#include "server/context/NetworkFrameStep.h"

#include "platform/app/Application.h"
#include "platform/error/Error.h"
#include "platform/http/HttpClient.h"

namespace lumi {

Connection addNetworkFrameStep(Application& application, std::shared_ptr<HttpClient> http) {
    // Checked here so that a null client fails at setup, not in the first frame's poll.
    if (!http) throw Error("The network step needs an HTTP client.", 0, "ArgumentError");
    return application.addFrameStep(FramePhase::Network, "http", [http = std::move(http)](double) { http->poll(); });
}

}  // namespace lumi
