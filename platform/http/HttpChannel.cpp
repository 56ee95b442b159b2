/*
 * Runs one transfer at a time and turns the transport's events into handler calls. send() enters
 * the channel in the core's map under a new transfer number, and HttpClient::poll() finds it there
 * and calls deliver(). A transfer_ of 0 means idle, and it has to change together with the map
 * entry. The body limit is checked on the announced length and again on the bytes that arrive;
 * both checks end in fail().
 */
#include "platform/http/HttpChannel.h"

#include <charconv>

#include "platform/error/Error.h"
#include "platform/error/UncaughtErrors.h"

namespace lumi {
namespace {

// The whole text must be digits: "120" gives 120, while "120 " or "+5" or a number past 64 bits
// gives nothing, and the answer then counts as having announced no length.
std::optional<uint64_t> parseLength(const std::optional<std::string>& text) {
    if (!text || text->empty()) return std::nullopt;
    uint64_t value = 0;
    const char* end = text->data() + text->size();
    const auto [ptr, ec] = std::from_chars(text->data(), end, value);
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

// Answers that carry no body whatever their Content-Length says.
bool hasNoBody(int status) { return (status >= 100 && status < 200) || status == 204 || status == 304; }

}  // namespace

// The core's map holds a plain pointer to this channel, so the entry must go before the object
// does.
HttpChannel::~HttpChannel() { cancel(); }

void HttpChannel::send(const HttpRequest& request) {
    const std::shared_ptr<HttpClient::Core> core = core_.lock();
    if (!core) throw Error("the HTTP client of this channel is gone", 0, "ArgumentError");
    HttpWireRequest wire = prepareRequest(request);  // throws before anything changes
    cancel();
    // A new number for each send, so events still queued under the old one find no channel in the
    // map.
    transfer_ = core->nextTransfer++;
    // Copied out before wire is moved into the transport below.
    url_ = wire.url;
    maxBody_ = wire.maxBodyBytes;
    announced_.reset();
    received_ = 0;
    body_.clear();
    core->channels[transfer_] = this;
    core->transport->start(transfer_, std::move(wire));
}

// Erasing the map entry is what drops events already queued in the current poll. When the client
// is gone, only the channel's own state is left to reset.
void HttpChannel::cancel() {
    if (transfer_ == 0) return;
    if (const std::shared_ptr<HttpClient::Core> core = core_.lock()) {
        core->channels.erase(transfer_);
        core->transport->cancel(transfer_);
    }
    transfer_ = 0;
    body_.clear();
}

// Cancels first, so the handler finds the channel idle and can send again. The handler may also
// destroy the channel, so it runs from a local copy, and callers must return without touching a
// member.
void HttpChannel::fail(int number, std::string text) {
    cancel();
    if (auto handler = handlers_.onIoError) {
        const HttpErrorEvent error{HttpErrorKind::Io, number, std::move(text)};
        UncaughtErrors::runGuarded([&] { handler(error); });
    }
}

// False means fail() has run and the channel may no longer exist. With a limit of 1000, an
// announced 1000 passes and 1001 fails. The length is kept even without a limit, because deliver()
// compares it at completion.
bool HttpChannel::checkAnnouncedLength(const HttpResponseHeaders& headers) {
    announced_ = parseLength(headers.find("Content-Length"));
    if (maxBody_ != 0 && announced_ && *announced_ > maxBody_) {
        fail(ERROR_BODY_TOO_LARGE, "the answer announces " + std::to_string(*announced_) + " bytes, more than the " +
                                       std::to_string(maxBody_) + " allowed");
        return false;
    }
    return true;
}

// No member is touched after a handler has run, since the handler may have destroyed the channel;
// each one is called through a local copy for the same reason.
void HttpChannel::deliver(HttpTransportEvent& event) {
    using Kind = HttpTransportEvent::Kind;
    // With 100 bytes announced and 60 received, the completion becomes an error. This comes before
    // the channel is marked idle, because cancel() inside fail() does nothing once transfer_ is 0.
    if (event.kind == Kind::Complete && announced_ && received_ < *announced_) {
        fail(ERROR_BODY_CUT_SHORT, "the answer ended after " + std::to_string(received_) + " of its " +
                                       std::to_string(*announced_) + " bytes");
        return;
    }
    const bool final = event.kind == Kind::Complete || event.kind == Kind::Error;
    std::vector<uint8_t> body;
    if (final) {
        // Held in a local, so a handler that sends again cannot disturb the body it is being
        // given.
        body = std::move(body_);
        body_.clear();
        // Idle before the handler runs, so the handler can send the next request at once.
        if (const std::shared_ptr<HttpClient::Core> core = core_.lock()) core->channels.erase(transfer_);
        transfer_ = 0;
    }
    switch (event.kind) {
        case Kind::Status: {
            HttpStatusEvent status{event.status, HttpResponseHeaders(std::move(event.headers)), url_};
            if (hasNoBody(status.status)) {
                // A 304 may state the length of the body it leaves out; kept, that length would
                // make the completion look cut short.
                announced_.reset();
            } else if (!checkAnnouncedLength(status.headers)) {
                return;
            }
            if (auto handler = handlers_.onStatus) UncaughtErrors::runGuarded([&] { handler(status); });
            break;
        }
        case Kind::Data: {
            // Counted before the piece is passed on: with a limit of 10, pieces of 6 and 5 bytes
            // deliver the first and fail on the second.
            received_ += event.body.size();
            if (maxBody_ != 0 && received_ > maxBody_) {
                fail(ERROR_BODY_TOO_LARGE, "the answer is longer than the " + std::to_string(maxBody_) + " bytes allowed");
                return;
            }
            if (auto handler = handlers_.onData) {
                UncaughtErrors::runGuarded([&] { handler(std::span<const uint8_t>(event.body)); });
            } else {
                body_.insert(body_.end(), event.body.begin(), event.body.end());
            }
            break;
        }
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
                if (format_ == HttpBodyFormat::Text) complete.text.assign(body.begin(), body.end());
                else complete.bytes = ByteArray::make(std::move(body));
                UncaughtErrors::runGuarded([&] { handler(complete); });
            }
            break;
        case Kind::Error: {
            // A security error without an onSecurityError handler is dropped; it does not fall
            // back to onIoError.
            auto handler = event.error.kind == HttpErrorKind::Security ? handlers_.onSecurityError : handlers_.onIoError;
            if (handler) UncaughtErrors::runGuarded([&] { handler(event.error); });
            break;
        }
    }
}

}  // namespace lumi
