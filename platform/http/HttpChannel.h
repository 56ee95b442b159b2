#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <memory>
#include <span>
#include <vector>
#include <string>

#include "platform/http/HttpClient.h"
#include "platform/http/HttpEvents.h"
#include "platform/http/HttpRequest.h"

namespace lumi {

// One reusable request channel: a service keeps one and sends every request on it. One
// request is in flight at a time; sending while busy cancels the earlier transfer, whose
// handlers are then never called. Handlers run only from HttpClient::poll(), each through
// the uncaught-error hook, never inside send() or cancel(). Time-outs are the caller's: a
// server that never answers keeps the channel busy until the caller cancels.
//
// A handler may send, cancel, or destroy its own channel; events still queued for a
// cancelled or replaced transfer are dropped.
//
// With an onData handler the body is handed over piece by piece as it arrives and the
// completion carries none. Either way an answer whose body is shorter than its
// Content-Length, or longer than the request's maxBodyBytes (announced or arriving), is
// stopped and ends in an I/O error, never in a completion.
class HttpChannel {
public:
    struct Handlers {
        std::function<void(const HttpStatusEvent&)> onStatus{};
        std::function<void(const HttpProgressEvent&)> onProgress{};
        std::function<void(const HttpCompleteEvent&)> onComplete{};
        std::function<void(const HttpErrorEvent&)> onIoError{};
        std::function<void(const HttpErrorEvent&)> onSecurityError{};
        std::function<void(std::span<const uint8_t>)> onData{};
    };

    // Error numbers of the answers the channel itself refuses.
    static constexpr int ERROR_BODY_TOO_LARGE = 1009;
    static constexpr int ERROR_BODY_CUT_SHORT = 1010;

    ~HttpChannel();
    HttpChannel(const HttpChannel&) = delete;
    HttpChannel& operator=(const HttpChannel&) = delete;

    void setHandlers(Handlers handlers) { handlers_ = std::move(handlers); }
    // How the next completions carry the body; text until told otherwise.
    void setBodyFormat(HttpBodyFormat format) { format_ = format; }
    HttpBodyFormat bodyFormat() const { return format_; }

    // Throws lumi::Error ("ArgumentError") for a request that cannot be sent (see
    // prepareRequest), leaving a transfer in flight untouched; also when the client is gone.
    void send(const HttpRequest& request);
    // Stops the transfer in flight, if any; its handlers are not called.
    void cancel();
    bool busy() const { return transfer_ != 0; }

private:
    friend class HttpClient;
    explicit HttpChannel(std::weak_ptr<HttpClient::Core> core) : core_(std::move(core)) {}
    void deliver(HttpTransportEvent& event);
    void fail(int number, std::string text);
    bool checkAnnouncedLength(const HttpResponseHeaders& headers);

    std::weak_ptr<HttpClient::Core> core_;
    Handlers handlers_;
    HttpBodyFormat format_ = HttpBodyFormat::Text;
    uint64_t transfer_ = 0;
    std::string url_;
    uint64_t maxBody_ = 0;
    std::optional<uint64_t> announced_;  // Content-Length of the answer in flight
    uint64_t received_ = 0;
    std::vector<uint8_t> body_;
};

}  // namespace lumi
