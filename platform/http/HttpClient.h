#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/http/IHttpTransport.h"

namespace lumi {

class HttpChannel;

// Owns the transport and delivers its events to the channels. The application shell calls
// poll() once per frame (the network step); that is the only place where channel handlers
// run. Single-threaded: nothing here is locked.
class HttpClient {
public:
    explicit HttpClient(std::unique_ptr<IHttpTransport> transport);
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // A reusable request channel; it may outlive the client (it then refuses to send).
    std::unique_ptr<HttpChannel> openChannel();

    // Moves every transfer on and delivers what happened. A poll called from inside a
    // handler does nothing: the outer poll is still delivering.
    void poll();

    IHttpTransport& transport() { return *core_->transport; }

private:
    friend class HttpChannel;
    struct Core {
        std::unique_ptr<IHttpTransport> transport;
        std::unordered_map<uint64_t, HttpChannel*> channels;  // by the transfer in flight
        uint64_t nextTransfer = 1;
        bool polling = false;
        std::vector<HttpTransportEvent> events;
    };
    std::shared_ptr<Core> core_;
};

}  // namespace lumi
