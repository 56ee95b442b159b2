#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/loading/LoaderContext.h"
#include "platform/loading/LoaderItem.h"
#include "platform/loading/LoaderLocation.h"

namespace lumi {

class HttpChannel;
struct HttpStatusEvent;

// One file from one location (LoaderLocation): the base of the loader kinds, which turn the
// bytes into their content. Events come in this order, each from the frame loop: open, then
// for HTTP httpStatus (status and every header, before the body), progress as the body
// arrives, and complete; or ioError / securityError at any point. Redirects are followed
// here, at most LoaderPolicy::MAX_REDIRECTS, each new address checked by the policy as the
// first was; httpStatus reports only the final answer.
//
// Safe by default: an outside address the policy refuses is a securityError and nothing is
// sent; an answer longer than the policy's cap for its host, or shorter than its
// Content-Length, is an ioError, never a completion. Cookies are neither sent nor stored.
//
// Loaders are held by shared_ptr (create them with std::make_shared). A loader that nobody
// holds is gone, and its transfer is cancelled with it; a decode under way (ImageLoader)
// holds its loader until it has ended in exactly one of complete or a failure. close() stops
// either for good.
class Loader : public LoaderItem {
public:
    Loader(std::shared_ptr<LoaderContext> context, std::string url);
    ~Loader() override;

    const std::string& url() const { return url_; }
    void setUrl(std::string url) { url_ = std::move(url); }
    // Asks every cache on the way for a fresh copy (meaningless for on-device files).
    bool bypassCache() const { return bypassCache_; }
    void setBypassCache(bool bypass) { bypassCache_ = bypass; }

    void load() override;
    void close() override;

    uint64_t bytesLoaded() const override { return bytesLoaded_; }
    uint64_t bytesTotal() const override { return bytesTotal_; }
    double progressFraction() const override;
    int status() const override { return status_; }
    // The headers of the final answer; empty before it.
    const HttpResponseHeaders& responseHeaders() const { return headers_; }
    // What arrived so far, also after a failure, until close() or the next load().
    const std::vector<uint8_t>& data() const { return data_; }

protected:
    // The whole body has arrived (or the on-device file was read): build the content, then
    // call succeed() or fail(), now or on a later frame.
    virtual void received(std::vector<uint8_t> body) = 0;
    // A piece of the body as it arrives, before it is added to data().
    virtual void receivedPiece(std::span<const uint8_t>) {}
    // Forget the content of an earlier attempt.
    virtual void resetContent() = 0;

    enum class FailureKind { Io, Security };
    void succeed();
    void fail(FailureKind kind, LoaderError error);
    // Whether the attempt that started as `attempt` is still the current one.
    bool current(uint64_t attempt) const { return attempt == attempt_ && state_ == LoaderState::Loading; }
    uint64_t attempt() const { return attempt_; }
    LoaderContext& context() const { return *context_; }
    int64_t nowMs() const override { return context_->nowMs(); }
    void cancelFromQueue() override;

private:
    void begin(uint64_t attempt);
    void readDevice(const LoaderLocation& location);
    void request(const std::string& url);
    void onStatus(const HttpStatusEvent& event);
    void stopTransfer();

    std::shared_ptr<LoaderContext> context_;
    std::string url_;
    bool bypassCache_ = false;
    std::unique_ptr<HttpChannel> channel_;
    uint64_t attempt_ = 0;
    std::string currentUrl_;
    int redirects_ = 0;
    std::vector<uint8_t> data_;
    uint64_t bytesLoaded_ = 0;
    uint64_t bytesTotal_ = 0;
    int status_ = 0;
    HttpResponseHeaders headers_;
};

}  // namespace lumi
