#include "platform/http/HttpClient.h"

#include "platform/http/HttpChannel.h"

namespace lumi {

HttpClient::HttpClient(std::unique_ptr<IHttpTransport> transport) : core_(std::make_shared<Core>()) {
    core_->transport = std::move(transport);
}

HttpClient::~HttpClient() {
    // Channels that outlive the client see an expired core and refuse to send.
    for (auto& [transfer, channel] : core_->channels) channel->transfer_ = 0;
}

std::unique_ptr<HttpChannel> HttpClient::openChannel() {
    return std::unique_ptr<HttpChannel>(new HttpChannel(core_));
}

void HttpClient::poll() {
    if (core_->polling) return;
    // Held for the whole poll: a handler may destroy the client's last channel or more.
    const std::shared_ptr<Core> core = core_;
    core->polling = true;
    core->events.clear();
    core->transport->pump(core->events);
    std::vector<HttpTransportEvent> events = std::move(core->events);
    core->events.clear();
    for (HttpTransportEvent& event : events) {
        // Looked up for every event: a handler may have cancelled, resent or destroyed.
        const auto found = core->channels.find(event.transfer);
        if (found == core->channels.end()) continue;
        found->second->deliver(event);
    }
    core->polling = false;
}

}  // namespace lumi
