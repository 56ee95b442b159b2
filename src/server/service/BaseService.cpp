/*
 * Runs one server request at a time over an HTTP channel and settles it as an answer, a retry or a
 * final failure. requestURL builds and records the request, load sends it with a time-out, and the
 * channel's events come back through handlers that ignore whatever arrives while no answer is
 * awaited. A complete answer goes through handleAnswer: decode, envelope checks, the subclass's
 * handleLoadComplete, the context check, then a reset that sends the next queued request. Losses
 * go through tryRetry until the retries are used up, and finalFailure then halts the service until
 * startForRegistry. Callers' functions are mostly deferred to the scheduler, so they run outside
 * the code that settles the request.
 */
#include "server/service/BaseService.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <typeinfo>

#include "core/dataModel/event/PlayerEvent.h"
#include "core/model/ConsoleModel.h"
#include "core/model/PlayerEventModel.h"
#include "core/schedule/BaseProcessManager.h"
#include "core/record/Coercion.h"
#include "core/error/ErrorManager.h"
#include "core/error/IClientErrorReporter.h"
#include "core/util/Nop.h"
#include "platform/device/SystemBrowser.h"
#include "platform/error/Error.h"
#include "platform/error/UncaughtErrors.h"
#include "platform/http/HttpClient.h"
#include "platform/time/IClock.h"
#include "platform/time/WallClockTimers.h"
#include "platform/trace/DebugTrace.h"
#include "platform/value/Array.h"
#include "platform/value/Object.h"
#include "server/model/LoginModel.h"
#include "server/model/VersionModel.h"
#include "server/serialization/Serialization.h"
#include "server/service/IUrlBuilder.h"
#include "server/service/ServiceRegistry.h"
#include "server/util/IActivationGate.h"
#include "server/util/UrlQuery.h"

namespace lumi {
namespace {

// A Nop counts as no callback, so finalFailure still runs the registry's hook for a caller that
// passed one.
bool isCallback(const ServiceCallback& fn) { return fn && !isNop(fn); }

void dispatchSignal(const std::shared_ptr<BaseSignal>& signal) {
    if (signal) signal->dispatch(ValueList{});
}

void require(bool present, const char* what) {
    if (!present) throw Error(std::string("a service needs ") + what, 0, "ArgumentError");
}

Value makeObject(std::initializer_list<std::pair<const char*, Value>> members) {
    auto object = Object::make();
    for (const auto& [name, value] : members) object->set(name, value);
    return Value(object);
}

// null, undefined, false, 0, NaN and the empty text: an answer without an envelope.
bool isEmptyAnswer(const Value& v) {
    // An empty object or array is not an empty answer: it falls to the default and still goes
    // through handleEnvelope.
    switch (v.kind()) {
        case ValueKind::Undefined:
        case ValueKind::Null: return true;
        case ValueKind::Boolean: return !*v.asBool();
        case ValueKind::Integer: return *v.asInteger() == 0;
        case ValueKind::Double: {
            const double d = *v.asNumber();
            // NaN is the one number that differs from itself.
            return d == 0 || d != d;
        }
        case ValueKind::String: return v.asString()->empty();
        default: return false;
    }
}

}  // namespace

// Only the collaborators required here may be used unchecked. The others, such as the activation
// gate, the browser, the version model and the player event model, may be null and are tested
// where they are used.
BaseService::BaseService(ServiceDependencies dependencies) : deps_(std::move(dependencies)) {
    require(deps_.http != nullptr, "an HTTP client");
    require(deps_.timers != nullptr, "wall-clock timers");
    require(deps_.clock != nullptr, "a clock");
    require(deps_.scheduler != nullptr, "a scheduler");
    require(deps_.registry != nullptr, "a service registry");
    require(deps_.serverUrlBuilder != nullptr, "a server URL builder");
    require(deps_.loginModel != nullptr, "a login model");
    require(deps_.log != nullptr, "a console log");
    require(deps_.errors != nullptr, "an error reporter");

    channel_ = deps_.http->openChannel();
    HttpChannel::Handlers handlers;
    // The handlers hold a bare pointer to the service. I/O and security errors share one path, so
    // both are retried alike.
    handlers.onStatus = [this](const HttpStatusEvent& e) { onChannelStatus(e); };
    handlers.onComplete = [this](const HttpCompleteEvent& e) { onChannelComplete(e); };
    handlers.onIoError = [this](const HttpErrorEvent& e) { onChannelError(e); };
    handlers.onSecurityError = [this](const HttpErrorEvent& e) { onChannelError(e); };
    channel_->setHandlers(std::move(handlers));
    // Registered last: if a check above throws, the destructor does not run, and the registry
    // would be left with a dangling pointer.
    deps_.registry->add(this);
}

// Cancelled timers cannot call back into a dead service. Callbacks already handed to defer do not
// refer to the service and can still run.
BaseService::~BaseService() {
    clearTimers();
    deps_.registry->remove(this);
}

const std::string& BaseService::qualifiedClassName() const {
    if (className_.empty()) {
        // On a complete object this names the most derived class. The name is kept after the first
        // call, so a call from a base constructor would fix the base's name for good.
        const char* mangled = typeid(*this).name();
        int status = 0;
        char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
        className_ = status == 0 && demangled ? demangled : mangled;
        // __cxa_demangle allocates its result with malloc, so the caller must free it; freeing
        // null after a failure does nothing.
        std::free(demangled);
    }
    return className_;
}

int64_t BaseService::now() const { return deps_.clock->monotonicMs(); }

double BaseService::currentRequestLoadTime() const {
    // Measured from the latest send or retry reset, not from the first attempt; 0 when no request
    // is current. A send 1500 ms ago gives 1.5, which elapsedText shows as "1.500".
    return startMs_ ? static_cast<double>(now() - *startMs_) / 1000.0 : 0.0;
}

std::string BaseService::elapsedText() const {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", currentRequestLoadTime());
    return text;
}

std::string BaseService::loaderDescription() const {
    const char* format = channel_->bodyFormat() == HttpBodyFormat::Bytes ? "bytes" : "text";
    // The address ends up in error reports, so the session id is taken out first.
    const std::string url = requestObject_ ? withoutSessionId(requestObject_->url) : std::string();
    return std::string("[HttpChannel ") + format + " " + url + "]";
}

// Without a "?" find gives npos and the whole path is kept; "a/b?x=1" gives "a/b".
std::string BaseService::getCurrentRequestBase() const { return currentRequest_.substr(0, currentRequest_.find('?')); }

bool BaseService::isSuppressed(std::string_view path) const {
    return std::find(suppressLog_.begin(), suppressLog_.end(), path) != suppressLog_.end();
}

bool BaseService::isIgnored() const {
    // Compares the whole path including any query, so an entry "a" does not cover "a?x=1".
    return std::find(ignoreErrors_.begin(), ignoreErrors_.end(), currentRequest_) != ignoreErrors_.end();
}

// ---- sending -------------------------------------------------------------------------------

void BaseService::requestURL(std::string path, Value data, HttpMethod method, Value getParams, ServiceCallback success,
                             ServiceCallback failure) {
    if (halt) {
        // A halted service answers at once, inside the caller's own call and not through defer,
        // and neither sends nor queues anything.
        if (isCallback(failure)) UncaughtErrors::runGuarded([&] { failure({}); });
        return;
    }
    if (isProcessing()) {
        if (shouldQueueRequests()) {
            // Waits with its callbacks until resetCurrentRequest takes it from the front, so
            // queued requests go out in the order they came.
            requestQueue_.push_back({std::move(path), std::move(data), method, std::move(getParams), std::move(success),
                                     std::move(failure)});
            return;
        }
        if (!isSuppressed(currentRequest_)) deps_.log->logDebug("Dropping " + currentRequest_ + " for " + path);
        // The dropped request's functions are replaced below, unheard.
        channel_->cancel();
        // Otherwise the dropped request's time-out or waiting retry could fire against the new
        // one.
        clearTimers();
        awaitingAnswer_ = false;
    }

    // Taken before data may be replaced by a placeholder, so the encoding below is read from the
    // caller's own fields.
    const auto fields = data.asObject();
    if (data.isNullish()) {
        // A body is always given: no data becomes {"d": ""} and an empty POST object becomes {"d":
        // 0}. An empty object with another method stays as it is.
        data = makeObject({{"d", ""}});
    } else if (method == HttpMethod::Post && fields && fields->empty()) {
        data = makeObject({{"d", 0}});
    }

    const HttpRequest request = deps_.serverUrlBuilder->buildUrlRequest(path, data, method, getParams);

    currentRequest_ = std::move(path);
    success_ = std::move(success);
    failure_ = std::move(failure);
    // Counts logical requests, while sendSerial_ counts every send including retries. handleAnswer
    // compares this one to see whether its hook started another request.
    ++requestSerial_;

    if (fields) {
        const auto encoding = fields->get("responseEncoding").asString();
        if (encoding && *encoding == AMF) channel_->setBodyFormat(HttpBodyFormat::Bytes);
    }
    load(request);
}

void BaseService::load(const HttpRequest& request, bool errorRetry) {
    // Checked again here because retry and the retry timer reach load without passing through
    // requestURL.
    if (halt) {
        deps_.log->logDebug("[urlRequest] HALT " + withoutSessionId(request.url));
        return;
    }
    // Only error retries add up; a first send, or a resend through retry, starts again from 0 with
    // a full set of retries.
    errorRetryCount_ = errorRetry ? errorRetryCount_ + 1 : 0;
    clearTimers();
    httpStatus_ = 0;
    // Kept so that tryRetry can send the same request again.
    requestObject_ = request;
    startMs_ = now();
    ++sendSerial_;
    // Set before sending, because the channel handlers discard events while it is false.
    awaitingAnswer_ = true;

    // The timers' functions test this before touching the service; it expires once the service is
    // destroyed.
    const std::weak_ptr<char> alive = alive_;
    try {
        channel_->send(request);
    } catch (const std::exception& e) {
        // A request the channel refuses (a malformed address or header) is lost like any other,
        // reported from the timers' poll rather than inside this call.
        const std::string why = e.what();
        // Held in loadTimer_ so that clearTimers cancels this report too if the request is given
        // up first.
        loadTimer_ = deps_.timers->once(0, [this, alive, why] {
            if (alive.expired()) return;
            loadTimer_ = 0;
            onChannelError(HttpErrorEvent{HttpErrorKind::Io, -1, why});
        });
        // The override is spent even by a refused send, so it cannot leak into a later one.
        _maxLoadTimeOverride = 0;
        return;
    }

    // An override counts for one send only: an error retry goes back to MAX_LOAD_TIME_MS.
    const int64_t timeout = _maxLoadTimeOverride > 0 ? _maxLoadTimeOverride : MAX_LOAD_TIME_MS;
    _maxLoadTimeOverride = 0;
    loadTimer_ = deps_.timers->once(timeout, [this, alive] {
        if (alive.expired()) return;
        loadTimer_ = 0;
        loadTimeout();
    });

    if (!isSuppressed(currentRequest_)) {
        const std::string url = withoutSessionId(request.url);
        deps_.log->logDebug(errorRetry ? "[urlRequest (" + std::to_string(errorRetryCount_) + ")] " + url
                                       : "[urlRequest] " + url);
    }
}

void BaseService::clearTimers() {
    // 0 means no timer. The timers' own functions set their field to 0 before doing anything else,
    // so a timer that has fired is not cancelled here.
    if (loadTimer_ != 0) deps_.timers->cancel(loadTimer_);
    if (retryTimer_ != 0) deps_.timers->cancel(retryTimer_);
    loadTimer_ = 0;
    retryTimer_ = 0;
}

// ---- losses and retries --------------------------------------------------------------------

void BaseService::onChannelError(const HttpErrorEvent& error) {
    if (!awaitingAnswer_) return;  // the request was given up before its transfer ended
    awaitingAnswer_ = false;
    onLoadError(error);
}

void BaseService::onLoadError(const HttpErrorEvent& error) {
    // An ignored request ends without a log line, a retry or a callback, and the next queued one
    // goes out.
    if (isIgnored()) {
        resetCurrentRequest();
        return;
    }
    deps_.log->logError("BaseService load error: request \"" + currentRequest_ + "\", " + std::to_string(error.number) +
                        ", " + error.text);
    tryRetry();
}

// The transfer is not cancelled and awaitingAnswer_ stays true, so an answer that arrives during
// the wait before the retry is still handled; onChannelComplete then cancels that retry.
void BaseService::loadTimeout() {
    if (isIgnored()) {
        resetCurrentRequest();
        return;
    }
    tryRetry();
}

void BaseService::tryRetry() {
    if (isIgnored()) {
        // Ends quietly, as its errors and time-outs do: the answer cannot be retried forever.
        resetCurrentRequest();
        return;
    }
    deps_.log->logError("BaseService tryRetry: request \"" + currentRequest_ +
                        "\" retryCount:" + std::to_string(errorRetryCount_));
    if (!requestObject_) return;
    // With maxErrorRetries_ at 3, the first send has count 0 and the retries 1, 2 and 3; the loss
    // of the fourth send ends in loadError.
    if (errorRetryCount_ >= maxErrorRetries_) {
        loadError();
        return;
    }
    if (retryTimer_ != 0) deps_.timers->cancel(retryTimer_);
    const std::weak_ptr<char> alive = alive_;
    retryTimer_ = deps_.timers->once(MS_BETWEEN_ERROR_RETRIES, [this, alive] {
        if (alive.expired()) return;
        retryTimer_ = 0;
        dispatchSignal(deps_.signals.serviceRetry);
        // Tested again because a listener to the signal may have given the request up. A copy is
        // passed, since load assigns requestObject_ from its argument.
        if (requestObject_) load(HttpRequest(*requestObject_), true);
    });
}

void BaseService::loadError() { finalFailure(false); }

void BaseService::unauthorized() { finalFailure(true); }

void BaseService::finalFailure(bool unauthorizedPath) {
    // Taken out before the signal and the abort, because forgetCurrentRequest clears the stored
    // callback and the caller would never hear of the failure.
    ServiceCallback failure = std::move(failure_);
    failure_ = {};
    dispatchSignal(deps_.signals.stopProcessingActions);
    // Saved before abort sets the status to 0. It is 0 when the request was lost without any
    // status.
    _abortedStatusCode = httpStatus_;
    // Halted before the reset, and the queue emptied: no request of this session is sent
    // into the next one.
    halt = true;
    std::deque<QueuedRequest> queued = std::move(requestQueue_);
    requestQueue_.clear();
    abort();
    const bool hasFailure = isCallback(failure);
    // The request's own failure is scheduled before those of the queued ones. The registry's hook
    // runs only when the caller gave no failure function of its own.
    if (hasFailure) defer(std::move(failure), {});
    failQueued(std::move(queued));
    if (!hasFailure) {
        callHook(unauthorizedPath ? deps_.registry->handleUnauthorized : deps_.registry->handleCriticalNetworkError);
    }
}

void BaseService::failQueued(std::deque<QueuedRequest> queued) {
    // Their success functions are dropped; defer skips a missing failure function.
    for (QueuedRequest& request : queued) defer(std::move(request.failureCallback), {});
}

void BaseService::retry(const HttpRequest& request) {
    std::string revision = "undefined";
    // The revision serves only the log line; the last "rev" field wins, and "undefined" is shown
    // when there is none.
    for (const auto& [name, value] : request.form) {
        if (name == "rev") revision = value;
    }
    deps_.log->logDebug("BaseService: Retry " + currentRequest_ + " Revision: " + revision);
    // A retrying reset keeps the path, the callbacks and the queue, so the original caller still
    // gets the answer of the resend.
    resetCurrentRequest(true);
    // Tells handleAnswer, when this is called from its hook, to leave the request current instead
    // of resetting it.
    retriedDuringHandling_ = true;
    load(request);
}

void BaseService::retryAfter(const HttpRequest& request, int64_t delayMs) {
    if (delayMs <= 0) {
        retry(request);
        return;
    }
    deps_.log->logDebug("BaseService: Retry " + currentRequest_ + " in " + std::to_string(delayMs) + " ms");
    resetCurrentRequest(true);
    retriedDuringHandling_ = true;
    const std::weak_ptr<char> alive = alive_;
    // The wait uses retryTimer_, so an abort, a close or a newer request cancels it through
    // clearTimers.
    retryTimer_ = deps_.timers->once(delayMs, [this, alive, request] {
        if (alive.expired()) return;
        retryTimer_ = 0;
        retry(request);
    });
}

// ---- reset, abort and callbacks ------------------------------------------------------------

void BaseService::resetCurrentRequest(bool retrying) {
    // Forgotten first, so that the requestURL call below does not take the finished request for
    // one still in progress.
    forgetCurrentRequest(retrying);
    if (retrying) return;
    if (!requestQueue_.empty()) {
        // Taken off the queue before it is sent, since requestURL may itself change the queue.
        QueuedRequest next = std::move(requestQueue_.front());
        requestQueue_.pop_front();
        requestURL(std::move(next.uri), std::move(next.data), next.method, std::move(next.getParams),
                   std::move(next.successCallback), std::move(next.failureCallback));
    }
}

void BaseService::forgetCurrentRequest(bool retrying) {
    if (!retrying && !currentRequest_.empty() && !isSuppressed(currentRequest_)) {
        deps_.log->logDebug("RESETTING CURRENT REQUEST " + currentRequest_);
    }
    clearTimers();
    httpStatus_ = 0;
    if (retrying) {
        deps_.log->logDebug("^retry^");
        // Lets the next answer with an OK status be logged as a successful retry.
        logicalRetry_ = true;
        startMs_ = now();
        return;
    }
    logicalRetry_ = false;
    currentRequest_.clear();
    requestObject_.reset();
    startMs_.reset();
    success_ = {};
    failure_ = {};
    awaitingAnswer_ = false;
}

void BaseService::reinstateRequest(std::string path, const HttpRequest& request) {
    // Makes a request current again without sending it or giving it callbacks, and does nothing
    // while another is in progress.
    if (isProcessing()) return;
    currentRequest_ = std::move(path);
    requestObject_ = request;
    startMs_ = now();
    ++requestSerial_;
}

void BaseService::abort() {
    // Logged before the path is cleared below. The current request's callbacks are dropped
    // unheard, and the transfer is left running; its later events are ignored.
    deps_.log->logDebug("Service abort for: " + qualifiedClassName() + " [" +
                        (currentRequest_.empty() ? std::string("No Current Request") : currentRequest_) + "]");
    // What waited behind the aborted request fails unsent rather than going out in its place:
    // a changed server context aborts and then stops every service, so a request sent here
    // would reach the server while its caller hears that it failed.
    std::deque<QueuedRequest> queued = std::move(requestQueue_);
    requestQueue_.clear();
    forgetCurrentRequest(false);
    failQueued(std::move(queued));
}

void BaseService::close() {
    // Unlike abort alone, this also ends the transfer on the channel.
    cancelTransfer();
    abort();
}

void BaseService::cancelTransfer() {
    channel_->cancel();
    awaitingAnswer_ = false;
}

void BaseService::dispatchSuccess(std::vector<Value> args) {
    // Moved out and cleared, so a second dispatch for the same request finds nothing to run.
    ServiceCallback fn = std::move(success_);
    success_ = {};
    defer(std::move(fn), std::move(args));
}

void BaseService::dispatchFailure(std::vector<Value> args) {
    ServiceCallback fn = std::move(failure_);
    failure_ = {};
    defer(std::move(fn), std::move(args));
}

void BaseService::defer(ServiceCallback fn, std::vector<Value> args) {
    if (!isCallback(fn)) return;
    // Captures only the function and its arguments, not the service, so the callback does not
    // depend on the service still existing.
    deps_.scheduler->delayCall(
        [fn = std::move(fn), args = std::move(args)] { UncaughtErrors::runGuarded([&] { fn(args); }); }, 0);
}

void BaseService::callHook(const std::function<void()>& hook) {
    if (hook) UncaughtErrors::runGuarded(hook);
}

void BaseService::report(const std::string& name, const std::string& message, const std::string& stack,
                         const Value& details) {
    deps_.errors->reportClientError(name, message, stack, ErrorManager::getConsoleTrace(deps_.log.get()), details);
}

void BaseService::stopForRegistry() {
    // Halted first, so nothing new is sent while the failures are handed out; it lasts until
    // startForRegistry.
    halt = true;
    std::deque<QueuedRequest> queued = std::move(requestQueue_);
    requestQueue_.clear();
    // The transfer in flight ends before its caller hears of the failure.
    cancelTransfer();
    // Must come before abort, which would clear the failure function. No registry hook runs on
    // this path, unlike in finalFailure.
    dispatchFailure();
    failQueued(std::move(queued));
    abort();
}

void BaseService::startForRegistry() {
    // Cleared before the hook, so that onServicesStarted may already send requests.
    halt = false;
    _abortedStatusCode = 0;
    UncaughtErrors::runGuarded([this] { onServicesStarted(); });
}

// ---- answers -------------------------------------------------------------------------------

void BaseService::onChannelStatus(const HttpStatusEvent& event) {
    if (!awaitingAnswer_) return;
    onHttpResponseStatus(event);
}

void BaseService::onHttpResponseStatus(const HttpStatusEvent& event) {
    const std::vector<std::string> types = event.headers.all("Content-Type");
    // handleAnswer later uses this type to choose between AMF and JSON.
    if (!types.empty()) contentType_ = types.front();
    // Requests kept out of the log are kept out of the developer trace too.
    if (!isSuppressed(currentRequest_)) DebugTrace::write("HTTP response status " + currentRequest_ + " : " + contentType_);

    // Stored before the branches below, because finalFailure copies it into _abortedStatusCode.
    httpStatus_ = event.status;
    const std::string status = std::to_string(event.status);
    if (event.status != 200) deps_.log->logDebug("HTTPStatus: " + status + " " + currentRequest_);
    // These statuses and UNAUTHORIZED fail at once, without retries, and the body that follows is
    // ignored. Others from 400 up, such as 404 or 500, are only logged and their body is handled
    // as an answer.
    if (event.status == BAD_GATEWAY || event.status == SERVICE_UNAVAILABLE) {
        deps_.log->logDebug("[urlResponse] 'Service Unavailable' " + currentRequest_ + " " + elapsedText());
        loadError();
    } else if (event.status == UNAUTHORIZED) {
        deps_.log->logDebug("[urlResponse] 'Unauthorized' " + currentRequest_ + " " + elapsedText());
        unauthorized();
    } else if (event.status >= 400) {
        deps_.log->logDebug("[urlResponse] HTTP Status: " + status + " " + currentRequest_ + " " + elapsedText());
    }
}

void BaseService::onChannelComplete(const HttpCompleteEvent& event) {
    if (!awaitingAnswer_) return;  // given up (final failure, abort) before the answer came
    awaitingAnswer_ = false;
    // Answered: neither the time-out nor a waiting error retry may send it again.
    clearTimers();
    if (deps_.activation && !deps_.activation->isActive()) {
        const std::weak_ptr<char> alive = alive_;
        const uint64_t send = sendSerial_;
        deps_.activation->whenActive([this, alive, send, event] {
            // The held answer is dropped if the service is gone, if a later send has replaced the
            // one it belongs to, or if the request was given up meanwhile.
            if (alive.expired() || send != sendSerial_ || !isProcessing()) return;
            handleAnswer(event);
        });
        return;
    }
    handleAnswer(event);
}

void BaseService::reportDecodeFailure(const AnswerDecoder::Failure& failure, const HttpCompleteEvent& event) {
    const auto bytes = static_cast<int64_t>(AnswerDecoder::byteCount(event));
    if (failure.amf) {
        const std::string message = failure.message + " AMF parse error";
        deps_.log->logDebug(message);
        // The AMF report carries the body as it came, while the JSON report carries the text tried
        // and where parsing stopped.
        report(failure.name, message, failure.stack,
               makeObject({{"service", qualifiedClassName()},
                           {"request", currentRequest_},
                           {"data", AnswerDecoder::rawBody(event)},
                           {"bytes_loaded", bytes},
                           {"loader", loaderDescription()}}));
        return;
    }
    report(failure.name, failure.message + " JSON parse error", failure.stack,
           makeObject({{"service", qualifiedClassName()},
                       {"request", currentRequest_},
                       {"bytes_loaded", bytes},
                       {"loader", loaderDescription()},
                       {"error_message", failure.message},
                       {"string_attempted", failure.stringAttempted},
                       {"line", static_cast<int64_t>(failure.line)},
                       {"location", static_cast<int64_t>(failure.location)}}));
}

void BaseService::handleAnswer(const HttpCompleteEvent& event) {
    // The serial and the path are copied because the hook may clear or replace the current
    // request; they are compared after it.
    const uint64_t serial = requestSerial_;
    const std::string path = currentRequest_;
    const std::size_t bytes = AnswerDecoder::byteCount(event);
    if (deps_.addBytesLoaded) deps_.addBytesLoaded(bytes);
    if (!isSuppressed(path)) {
        deps_.log->logDebug("[internalLoadComplete] '" + path + "' " + elapsedText() + "(" + std::to_string(bytes) + "b)");
    }

    Value decoded;
    const bool standard = hasStandardResponse();
    if (!standard) {
        decoded = AnswerDecoder::rawBody(event);
    } else {
        // An answer without a status must not inherit the one of the answer before.
        status_.clear();
        AnswerDecoder::Result result = AnswerDecoder::decode(event, AnswerDecoder::isAmfContentType(contentType_));
        if (result.failure) {
            reportDecodeFailure(*result.failure, event);
            // An unreadable answer is treated like a lost one: sent again until the retries run
            // out.
            tryRetry();
            return;
        }
        decoded = std::move(result.value);
        // False means the client is too old and the request has already been reset, so the hook
        // must not run.
        if (!isEmptyAnswer(decoded) && !handleEnvelope(decoded, path)) return;
    }

    if (logicalRetry_ && status_ == OK_STATUS) {
        logicalRetry_ = false;
        deps_.log->logDebug("[Successfully retried]");
    }

    // Cleared just before the hook, so that afterwards it tells only of a resend made during this
    // handling.
    retriedDuringHandling_ = false;
    try {
        // Whatever the hook throws is reported and goes no further, so the context check and the
        // reset below still take place.
        handleLoadComplete(decoded);
    } catch (const Error& e) {
        report("Error in BaseService call to internalLoadComplete.", e.what(), e.stack(), makeObject({{"request", path}}));
    } catch (const std::exception& e) {
        report("Error in BaseService call to internalLoadComplete.", e.what(), "", makeObject({{"request", path}}));
    } catch (...) {
        report("Error in BaseService call to internalLoadComplete.", "unknown error", "", makeObject({{"request", path}}));
    }

    // Comes after the hook, so an answer from another context is still handled before the services
    // are stopped.
    if (standard && decoded.asObject()) checkContext(path);
    if (_disposeReponses) Serialization::disposeObject(decoded);

    // The hook sent, dropped or gave up the request: what is current now is not this answer's.
    if (requestSerial_ != serial || currentRequest_ != path) return;
    // The hook sent it again: that send is in flight with its own time-out.
    if (retriedDuringHandling_) return;
    // Also sends the next queued request.
    resetCurrentRequest();
}

bool BaseService::handleEnvelope(const Value& decoded, const std::string& path) {
    Serialization& mapper = deps_.registry->mapper();
    // Set for every answer because the mapper is the registry's and not this service's own;
    // mapping is strict on every platform but mobile.
    mapper.strict = deps_.loginModel->platform != LoginModel::PLATFORM_MOBILE;
    response_.reset();
    try {
        response_ = mapper.fromObjectAs<Response>(decoded);
    } catch (const Error& e) {
        report(e.name(), std::string(e.what()) + " Response mapping error", e.stack(),
               makeObject({{"service", qualifiedClassName()}, {"request", path}}));
    }
    // A failed mapping is reported and then treated as an envelope with nothing set, so the code
    // below can read response_ without a null test.
    if (!response_) response_ = std::make_shared<Response>();
    // Runs whatever the status is, and before the hook, which therefore no longer finds the
    // handled events in the answer.
    processPlayerEvents(decoded);

    if (response_->status && !response_->status->empty()) status_ = *response_->status;
    // A bad status is only logged here; the answer still reaches handleLoadComplete, which has to
    // look at status_ itself.
    if (!status_.empty() && status_ != OK_STATUS && status_ != UNCHANGED_STATUS) {
        std::string line = status_ + " status returned by " + qualifiedClassName() + " [" + path + "]";
        const Value& revision = decoded["game"]["revision"];
        // A revision of 0, "0" or "" is left out of the line; 7 adds " Revision: 7".
        if (revision.isNumber() && *revision.asNumber() != 0) line += " Revision: " + Coercion::toText(revision);
        else if (revision.isString() && !revision.asString()->empty() && *revision.asString() != "0") {
            line += " Revision: " + Coercion::toText(revision);
        }
        if (response_->message) line += " Message:" + *response_->message;
        if (status_ == FAIL_STATUS) deps_.log->logError(line);
        else deps_.log->logWarning(line);
    }

    if (response_->systemNotice && !response_->systemNotice->empty() &&
        *response_->systemNotice != deps_.registry->systemNotice) {
        // No page bridge on this runtime: the notice reaches only the trace.
        DebugTrace::write("WARNING: [SYSTEM NOTICE] " + *response_->systemNotice);
    }

    banned_ = response_->banned;
    if (banned_) {
        deps_.log->logWarning("Server returned a 'Player is Banned' response. " + qualifiedClassName() + " [" + path + "]");
        // Web clients get only the log line. Elsewhere the account page is opened, and the answer
        // is still handled further.
        if (deps_.loginModel->platform != LoginModel::PLATFORM_WEB && deps_.browser) {
            const SystemBrowser::Result opened = deps_.browser->open(deps_.serverUrlBuilder->buildUrl("accountSuspended.jsp"));
            if (!opened.ok) deps_.log->logWarning("The suspended-account page could not be opened: " + opened.error);
        }
    }

    if (response_->version && deps_.versionModel) {
        deps_.versionModel->setVersion(std::make_shared<const Version>(*response_->version));
    }

    if (response_->minimumVersion) {
        // The version given in the dependencies wins; appVersion is the fallback.
        const Version client(deps_.version ? *deps_.version : deps_.appVersion);
        if (response_->minimumVersion->isAbove(client)) {
            callHook(deps_.registry->handleVersionUpdate);
            // Dropped without callbacks, so that the time-out does not send it again.
            resetCurrentRequest();
            return false;
        }
    }
    return true;
}

void BaseService::checkContext(const std::string& path) {
    const std::optional<std::string>& userId = deps_.loginModel->userId;
    const std::string& existing = deps_.registry->contextId;
    // There is nothing to compare until a player is logged in and the registry knows a context.
    if (!response_ || !userId || userId->empty() || existing.empty()) return;
    const std::string answered = response_->contextId.value_or("");
    if (answered.empty() || answered == existing) return;

    deps_.log->logDebug("CONTEXT_ID: " + existing + " response.contextId: " + answered);
    dispatchSignal(deps_.signals.stopProcessingActions);
    // Done before stopAllServices, so the current request's remaining callbacks are dropped and
    // only the queued ones hear of a failure.
    abort();
    // Reported before the services are stopped, while existing, a reference into the registry,
    // still holds the old id.
    report("Reopened", "Reopened", "",
           makeObject({{"contextId", answered},
                       {"service", qualifiedClassName()},
                       {"request", path},
                       {"existingContextId", existing}}));
    deps_.registry->stopAllServices();
    dispatchSignal(deps_.signals.gameInteractive);
}

// ---- player events -------------------------------------------------------------------------

void BaseService::processPlayerEvents(const Value& data) {
    const auto object = data.asObject();
    if (!object) return;
    const auto list = object->get("playerEvents").asArray();
    if (!list || list->empty()) return;
    std::vector<std::shared_ptr<PlayerEvent>> events = parsePlayerEvents(object->get("playerEvents"));
    if (deps_.playerEventModel) deps_.playerEventModel->processPlayerEvents(events);
    // Removes the list from the decoded answer itself, even when there is no event model. An empty
    // list or a value that is not a list stays in place.
    object->remove("playerEvents");
}

std::vector<std::shared_ptr<PlayerEvent>> BaseService::parsePlayerEvents(const Value& list) {
    std::vector<std::shared_ptr<PlayerEvent>> events;
    const auto elements = list.asArray();
    if (!elements) return events;
    Serialization& mapper = deps_.registry->mapper();
    for (const Value& element : elements->dense) {
        // One try for each element, so an element that cannot be mapped is skipped and the rest
        // are kept in order.
        try {
            // Each element by the class its "_type" names; one that names none is skipped.
            if (auto event = mapper.fromObject(element).asHost<PlayerEvent>()) events.push_back(std::move(event));
        } catch (const std::exception&) {
        }
    }
    return events;
}

// A service that does not override this lets its requests end without running the success
// callback, because the reset after the hook clears it.
void BaseService::handleLoadComplete(const Value&) {}

}  // namespace lumi
