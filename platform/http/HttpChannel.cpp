#include "platform/http/HttpChannel.h"

#include "platform/error/Error.h"
#include "platform/error/UncaughtErrors.h"

namespace lumi {

HttpChannel::~HttpChannel() { cancel(); }

void HttpChannel::send(const HttpRequest& request) {
    const std::shared_ptr<HttpClient::Core> core = core_.lock();
    if (!core) throw Error("the HTTP client of this channel is gone", 0, "ArgumentError");
    HttpWireRequest wire = prepareRequest(request);  // throws before anything changes
    cancel();
    transfer_ = core->nextTransfer++;
    url_ = wire.url;
    core->channels[transfer_] = this;
    core->transport->start(transfer_, std::move(wire));
}

void HttpChannel::cancel() {
    if (transfer_ == 0) return;
    if (const std::shared_ptr<HttpClient::Core> core = core_.lock()) {
        core->channels.erase(transfer_);
        core->transport->cancel(transfer_);
    }
    transfer_ = 0;
}

void HttpChannel::deliver(HttpTransportEvent& event) {
    using Kind = HttpTransportEvent::Kind;
    const bool final = event.kind == Kind::Complete || event.kind == Kind::Error;
    if (final) {
        // Idle before the handler runs, so the handler can send the next request at once.
        if (const std::shared_ptr<HttpClient::Core> core = core_.lock()) core->channels.erase(transfer_);
        transfer_ = 0;
    }
    switch (event.kind) {
        case Kind::Status:
            if (auto handler = handlers_.onStatus) {
                HttpStatusEvent status{event.status, HttpResponseHeaders(std::move(event.headers)), url_};
                UncaughtErrors::runGuarded([&] { handler(status); });
            }
            break;
        case Kind::Progress:
            if (auto handler = handlers_.onProgress) {
                const HttpProgressEvent progress{event.loaded, event.total};
                UncaughtErrors::runGuarded([&] { handler(progress); });
            }
            break;
        case Kind::Complete:
            if (auto handler = handlers_.onComplete) {
                HttpCompleteEvent complete;
                complete.format = format_;
                if (format_ == HttpBodyFormat::Text) complete.text.assign(event.body.begin(), event.body.end());
                else complete.bytes = ByteArray::make(std::move(event.body));
                UncaughtErrors::runGuarded([&] { handler(complete); });
            }
            break;
        case Kind::Error: {
            auto handler = event.error.kind == HttpErrorKind::Security ? handlers_.onSecurityError : handlers_.onIoError;
            if (handler) UncaughtErrors::runGuarded([&] { handler(event.error); });
            break;
        }
    }
}

}  // namespace lumi
