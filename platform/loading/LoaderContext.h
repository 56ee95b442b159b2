#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/loading/LoaderPolicy.h"

namespace lumi {

class HttpClient;
class IClock;
class IReadableFolder;
class ImageDecoder;

// What every loader shares: the HTTP client, the two on-device folders, the image decoder,
// the clock that times loads, the host policy, and the queue of work deferred to the next
// frame. poll() runs that work; the application calls it once a frame in the network phase
// (beside HttpClient::poll and ImageDecoder::poll), so no loader event ever fires inside the
// call that caused it.
class LoaderContext {
public:
    struct Services {
        std::shared_ptr<HttpClient> http;
        std::shared_ptr<const IReadableFolder> application;
        std::shared_ptr<const IReadableFolder> storage;
        std::shared_ptr<ImageDecoder> images;
        std::shared_ptr<const IClock> clock;
    };

    explicit LoaderContext(Services services, LoaderPolicy policy = {});

    HttpClient* http() const { return services_.http.get(); }
    const IReadableFolder* application() const { return services_.application.get(); }
    const IReadableFolder* storage() const { return services_.storage.get(); }
    const std::shared_ptr<ImageDecoder>& images() const { return services_.images; }
    int64_t nowMs() const;

    LoaderPolicy& policy() { return policy_; }
    const LoaderPolicy& policy() const { return policy_; }

    // Runs `work` at the next poll. Work deferred during a poll waits for the one after.
    void defer(std::function<void()> work);
    void poll();
    std::size_t pending() const { return work_.size(); }

private:
    Services services_;
    LoaderPolicy policy_;
    std::vector<std::function<void()>> work_;
};

}  // namespace lumi
