#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/http/HttpChannel.h"
#include "platform/http/HttpRequest.h"
#include "platform/value/Value.h"
#include "server/dataModel/Response.h"
#include "server/service/AnswerDecoder.h"
#include "server/service/IService.h"
#include "server/service/QueuedRequest.h"
#include "server/service/ServiceCallback.h"
#include "server/service/ServiceDependencies.h"

namespace lumi {

class PlayerEvent;

// The base of every game-server service. It owns a request's whole life: it refuses requests
// while halted, queues or drops overlapping ones (one request in flight per service), builds
// the HTTP request through the server URL builder, times it out, retries lost requests, turns
// final failures and HTTP 401 into a halt plus the caller's failure function or an application
// hook, decodes answers and their envelope, and hands every callback over on the next frame.
//
// Single-threaded. Network events arrive from the HTTP client's poll, the time-outs from the
// wall-clock timers' poll and the callbacks from the scheduler's delayed calls on the frame clock.
class BaseService : public IService {
public:
    static constexpr std::string_view AMF = "application/x-amf";
    static constexpr std::string_view COMMON_ACTION_PREFIX = "common/";
    static constexpr std::string_view FRIENDS_ACTION_PREFIX = "friends/";
    static constexpr std::string_view CAPTURE_ACTION_PREFIX = "capture/";
    static constexpr int BAD_GATEWAY = 502;
    static constexpr int SERVICE_UNAVAILABLE = 503;
    static constexpr int UNAUTHORIZED = 401;
    static constexpr int NOT_FOUND = 404;
    static constexpr std::string_view OK_STATUS = "OK";
    static constexpr std::string_view RETRY_STATUS = "RETRY";
    static constexpr std::string_view FAIL_STATUS = "FAIL";
    static constexpr std::string_view UNCHANGED_STATUS = "UNCHANGED";
    static constexpr int64_t MS_BETWEEN_ERROR_RETRIES = 2000;
    static constexpr int64_t MAX_LOAD_TIME_MS = 60000;

    // Throws lumi::Error ("ArgumentError") when a required collaborator is missing.
    explicit BaseService(ServiceDependencies dependencies);
    ~BaseService() override;
    BaseService(const BaseService&) = delete;
    BaseService& operator=(const BaseService&) = delete;

    int maxErrorRetries() const override { return maxErrorRetries_; }
    void setMaxErrorRetries(int retries) override { maxErrorRetries_ = retries; }
    bool isProcessing() const override { return !currentRequest_.empty(); }
    double currentRequestLoadTime() const override;
    const std::string& currentRequest() const override { return currentRequest_; }
    void abort() override;

    // Stops the transfer in flight, then aborts.
    void close();
    // The current request up to its first "?"; empty when idle.
    std::string getCurrentRequestBase() const;
    // Requests with exactly this text (query included) are not logged.
    void addSuppressLoggingEntry(std::string path) { suppressLog_.push_back(std::move(path)); }
    // Transport errors and time-outs of requests with exactly this text end them quietly.
    void addIgnoreLoadErrorEntry(std::string path) { ignoreErrors_.push_back(std::move(path)); }
    // The step after the collaborators are in place; subclasses extend it.
    virtual void postConstruct() {}

    // The status, banned flag and envelope of the last standard answer; valid in the hook.
    const std::string& status() const { return status_; }
    bool banned() const { return banned_; }
    const std::shared_ptr<Response>& response() const { return response_; }
    // The HTTP status of the request that halted this service (0 when lost without a status).
    int abortedStatusCode() const { return _abortedStatusCode; }
    const std::deque<QueuedRequest>& requestQueue() const { return requestQueue_; }
    // The class name with its namespaces, for logs and reports.
    const std::string& qualifiedClassName() const;

    // A halted service refuses requests; the login services clear it before each of theirs.
    bool halt = false;

protected:
    // Sends a request, or queues it, or refuses it while halted (the failure function then runs
    // before this returns: the one callback that is not deferred).
    virtual void requestURL(std::string path, Value data = {}, HttpMethod method = HttpMethod::Post,
                            Value getParams = {}, ServiceCallback success = {}, ServiceCallback failure = {});
    // The service's own handling of an arrived answer: decoded, or the raw body when the
    // service has no standard answers. Anything kept or handed on is copied out here.
    virtual void handleLoadComplete(const Value& decoded);
    // Runs the stored function once, on the next frame, with these arguments.
    void dispatchSuccess(std::vector<Value> args = {});
    void dispatchFailure(std::vector<Value> args = {});
    // Sends the same request again at once, keeping it current (the server said "RETRY").
    virtual void retry(const HttpRequest& request);
    // The same after `delayMs` of the wall clock (at once for 0 or less): the request stays
    // current meanwhile as a pending logical retry, so that the answer's hook may call it; an
    // abort, a stop or another request that drops this one cancels the send.
    void retryAfter(const HttpRequest& request, int64_t delayMs);
    // An error retry after 2000 ms, or the final failure when the retries are used up.
    void tryRetry();
    virtual void loadError();
    virtual void unauthorized();
    // A transport error of the channel: logged, then an error retry.
    virtual void onLoadError(const HttpErrorEvent& error);
    // The answer's status and headers, before its body.
    virtual void onHttpResponseStatus(const HttpStatusEvent& event);
    // Ends the current request without its callbacks and sends the next queued one; with
    // `retrying` the request stays current for a logical retry.
    void resetCurrentRequest(bool retrying = false);
    // Makes a request that already ended current again, without callbacks, so that an error
    // retry can send it once more; nothing while another request is in flight.
    void reinstateRequest(std::string path, const HttpRequest& request);
    bool retryPending() const { return logicalRetry_ || retryTimer_ != 0; }
    void load(const HttpRequest& request, bool errorRetry = false);
    void clearTimers();
    virtual bool hasStandardResponse() const { return true; }
    virtual bool shouldQueueRequests() const { return false; }
    // Runs when the registry starts every service again, after the halt is cleared; a service
    // that keeps requests of its own sends them on here.
    virtual void onServicesStarted() {}
    // Maps the answer's "playerEvents", hands them to the player-event model and removes them.
    void processPlayerEvents(const Value& data);
    virtual std::vector<std::shared_ptr<PlayerEvent>> parsePlayerEvents(const Value& list);

    HttpChannel& loader() { return *channel_; }
    const std::optional<HttpRequest>& currentRequestObject() const { return requestObject_; }
    const ServiceDependencies& dependencies() const { return deps_; }

    // A time-out for the next send only, in milliseconds.
    int64_t _maxLoadTimeOverride = 0;
    // Empties each decoded answer after the hook; a service that hands the answer on turns it off.
    bool _disposeReponses = true;

private:
    friend class ServiceRegistry;
    void stopForRegistry();
    void startForRegistry();
    // Forgets the current request (or keeps it for a logical retry) without touching the queue.
    void forgetCurrentRequest(bool retrying);
    // Stops the transfer in flight, if any; its late events are dropped.
    void cancelTransfer();

    void onChannelStatus(const HttpStatusEvent& event);
    void onChannelComplete(const HttpCompleteEvent& event);
    void onChannelError(const HttpErrorEvent& error);
    void handleAnswer(const HttpCompleteEvent& event);
    bool handleEnvelope(const Value& decoded, const std::string& path);
    void checkContext(const std::string& path);
    void reportDecodeFailure(const AnswerDecoder::Failure& failure, const HttpCompleteEvent& event);
    void loadTimeout();
    void finalFailure(bool unauthorizedPath);
    void failQueued(std::deque<QueuedRequest> queued);
    void defer(ServiceCallback fn, std::vector<Value> args);
    void callHook(const std::function<void()>& hook);
    void report(const std::string& name, const std::string& message, const std::string& stack, const Value& details);
    bool isSuppressed(std::string_view path) const;
    bool isIgnored() const;
    std::string elapsedText() const;
    std::string loaderDescription() const;
    int64_t now() const;

    ServiceDependencies deps_;
    std::unique_ptr<HttpChannel> channel_;
    // Lambdas that may outlive this service check it is still there.
    std::shared_ptr<char> alive_ = std::make_shared<char>();
    mutable std::string className_;

    int maxErrorRetries_ = 2;
    std::string status_;
    bool banned_ = false;
    std::shared_ptr<Response> response_;

    std::string currentRequest_;
    int httpStatus_ = 0;
    std::optional<HttpRequest> requestObject_;
    std::string contentType_;
    std::optional<int64_t> startMs_;
    int errorRetryCount_ = 0;
    uint64_t retryTimer_ = 0;
    bool logicalRetry_ = false;
    uint64_t loadTimer_ = 0;
    int _abortedStatusCode = 0;
    ServiceCallback success_;
    ServiceCallback failure_;
    std::vector<std::string> ignoreErrors_;
    std::vector<std::string> suppressLog_;
    std::deque<QueuedRequest> requestQueue_;

    // The send in flight still expects its answer or error (a given-up request does not).
    bool awaitingAnswer_ = false;
    // Counts new current requests and sends, so that work begun for one is not applied to another.
    uint64_t requestSerial_ = 0;
    uint64_t sendSerial_ = 0;
    // The hook of the answer being handled sent the request again.
    bool retriedDuringHandling_ = false;
};

}  // namespace lumi
