/*
 * Carries one load from start to result. load() resets the state and defers begin() through the
 * context; begin() reads the device or sends an HTTP request, and the bytes then go to received(),
 * whose subclass ends the attempt with succeed() or fail(). load(), close() and cancelFromQueue()
 * each raise attempt_, and code that has run listeners compares its saved number before going on,
 * since a listener may have restarted or closed the loader. Methods that dispatch also hold a
 * shared pointer to the loader, so a listener that drops the last one cannot destroy it mid-call.
 */
#include "platform/loading/Loader.h"

#include "platform/error/Error.h"
#include "platform/files/IReadableFolder.h"
#include "platform/http/HttpChannel.h"
#include "platform/http/HttpClient.h"

namespace lumi {
namespace {

// Other 3xx codes, such as 304, are not followed and reach the listeners as final answers.
bool isRedirect(int status) { return status == 301 || status == 302 || status == 303 || status == 307 || status == 308; }

}  // namespace

Loader::Loader(std::shared_ptr<LoaderContext> context, std::string url)
    : context_(std::move(context)), url_(std::move(url)) {
    if (!context_) throw Error("a loader needs its loader context", 0, "ArgumentError");
}

Loader::~Loader() = default;

// A failed load counts as 1 too. A total of 0 gives 0 and avoids the division, and 150 bytes of an
// announced 100 are capped at 1.
double Loader::progressFraction() const {
    if (state_ == LoaderState::Complete || state_ == LoaderState::Failed) return 1;
    if (bytesTotal_ == 0) return 0;
    return std::min(1.0, static_cast<double>(bytesLoaded_) / static_cast<double>(bytesTotal_));
}

void Loader::stopTransfer() {
    if (channel_) channel_->cancel();
}

void Loader::load() {
    stopTransfer();
    // The new number makes a begin() still deferred from an earlier load() return without doing
    // anything.
    const uint64_t attempt = ++attempt_;
    data_.clear();
    bytesLoaded_ = bytesTotal_ = 0;
    status_ = 0;
    redirects_ = 0;
    headers_ = {};
    resetContent();
    state_ = LoaderState::Loading;
    beginTiming();
    reportStarted();
    // The deferred call holds no ownership, so a loader that nobody keeps can go before its turn
    // comes.
    std::weak_ptr<LoaderItem> weak = weak_from_this();
    context_->defer([weak, attempt] {
        if (auto self = std::static_pointer_cast<Loader>(weak.lock())) self->begin(attempt);
    });
}

void Loader::close() {
    ++attempt_;
    stopTransfer();
    data_.clear();
    resetContent();
    // Read before the state is overwritten: the queue hears of a stop only if a load was running.
    const bool wasLoading = state_ == LoaderState::Loading;
    state_ = LoaderState::Closed;
    if (wasLoading) reportStopped();
}

void Loader::cancelFromQueue() {
    ++attempt_;
    stopTransfer();
    data_.clear();
    resetContent();
    bytesLoaded_ = 0;
    // Waiting makes the default hasWork() true again, which Closed would not.
    state_ = LoaderState::Waiting;
}

void Loader::begin(uint64_t attempt) {
    if (!current(attempt)) return;
    const auto keep = shared_from_this();
    open.dispatch();
    if (!current(attempt)) return;
    // The URL is parsed after the open listeners have run, so a setUrl() made by one of them still
    // decides what this attempt loads.
    const LoaderLocation location = LoaderLocation::parse(url_);
    if (location.kind == LoaderLocation::Kind::Embedded || location.kind == LoaderLocation::Kind::Storage) {
        readDevice(location);
        return;
    }
    // An address that parse() could not place is refused here as well, because check() rejects the
    // Invalid kind.
    if (auto refused = context_->policy().check(url_)) {
        fail(FailureKind::Security, *refused);
        return;
    }
    request(url_);
}

// Reads the whole file in one call, then plays the steps of a transfer: a single piece, one
// progress event with loaded equal to total, and received(). A bad name is a security failure; a
// missing or unreadable file is an I/O failure.
void Loader::readDevice(const LoaderLocation& location) {
    const IReadableFolder* folder =
        location.kind == LoaderLocation::Kind::Embedded ? context_->application() : context_->storage();
    if (!folder) {
        fail(FailureKind::Io, {LoaderError::BAD_LOCATION, "no folder for " + url_});
        return;
    }
    FileResult<std::vector<uint8_t>> bytes = folder->readBytes(location.path);
    if (!bytes) {
        const FileError& error = bytes.error();
        switch (error.kind) {
            case FileError::Kind::BadName:
                fail(FailureKind::Security, {LoaderError::BAD_PATH, error.message});
                return;
            case FileError::Kind::NotFound:
                fail(FailureKind::Io, {LoaderError::NOT_FOUND, error.message});
                return;
            default:
                fail(FailureKind::Io, {LoaderError::READ_FAILED, error.message});
                return;
        }
    }
    const uint64_t attempt = attempt_;
    const auto keep = shared_from_this();
    std::vector<uint8_t> body = std::move(bytes.value());
    receivedPiece(body);
    if (!current(attempt)) return;
    // data() keeps this copy, because body itself is moved into received() below.
    data_ = body;
    bytesLoaded_ = bytesTotal_ = body.size();
    progress.dispatch(bytesLoaded_, bytesTotal_);
    if (!current(attempt)) return;
    reportProgress();
    if (!current(attempt)) return;
    endTiming();
    received(std::move(body));
}

void Loader::request(const std::string& url) {
    HttpClient* http = context_->http();
    if (!http) {
        fail(FailureKind::Io, {LoaderError::BAD_LOCATION, "no HTTP client to load " + url});
        return;
    }
    // The channel is opened once and serves redirects and later loads too, so the handlers read
    // attempt_ when they run instead of capturing a number here.
    if (!channel_) {
        channel_ = http->openChannel();
        channel_->setBodyFormat(HttpBodyFormat::Bytes);
        HttpChannel::Handlers handlers;
        // The channel belongs to this loader and is cancelled with it, so its handlers never
        // outlive it.
        handlers.onStatus = [this](const HttpStatusEvent& e) { onStatus(e); };
        handlers.onData = [this](std::span<const uint8_t> piece) {
            const uint64_t attempt = attempt_;
            const auto keep = shared_from_this();
            receivedPiece(piece);
            if (current(attempt)) data_.insert(data_.end(), piece.begin(), piece.end());
        };
        handlers.onProgress = [this](const HttpProgressEvent& e) {
            const uint64_t attempt = attempt_;
            const auto keep = shared_from_this();
            bytesLoaded_ = e.loaded;
            bytesTotal_ = e.total;
            progress.dispatch(bytesLoaded_, bytesTotal_);
            if (current(attempt)) reportProgress();
        };
        handlers.onComplete = [this](const HttpCompleteEvent&) {
            const auto keep = shared_from_this();
            endTiming();
            // Passed as a copy, so data() still returns the body after received() has taken its
            // own.
            received(data_);
        };
        handlers.onIoError = [this](const HttpErrorEvent& e) { fail(FailureKind::Io, {e.number, e.text}); };
        handlers.onSecurityError = [this](const HttpErrorEvent& e) { fail(FailureKind::Security, {e.number, e.text}); };
        channel_->setHandlers(std::move(handlers));
    }
    // A relative Location is resolved against the address that answered, which after a redirect is
    // no longer url_.
    currentUrl_ = url;
    HttpRequest wire{url};
    wire.bypassCache = bypassCache_;
    wire.useCookies = false;
    // Worked out again for each hop: with the default limits, a redirect from a trusted host to an
    // outside one lowers the cap from 512 MiB to 4 MiB.
    wire.maxBodyBytes = context_->policy().maxBytesFor(url);
    try {
        channel_->send(wire);
    } catch (const std::exception& e) {
        fail(FailureKind::Security, {LoaderError::BAD_LOCATION, e.what()});
    }
}

// Follows a redirect without telling the listeners. A redirect status that carries no Location
// header falls through and is reported as the final answer.
void Loader::onStatus(const HttpStatusEvent& event) {
    const uint64_t attempt = attempt_;
    const auto keep = shared_from_this();
    status_ = event.status;
    if (isRedirect(event.status)) {
        if (auto location = event.headers.find("Location")) {
            // Counted before comparing, so with a limit of 5 the fifth redirect is followed and
            // the sixth fails.
            if (++redirects_ > LoaderPolicy::MAX_REDIRECTS) {
                fail(FailureKind::Io, {LoaderError::TOO_MANY_REDIRECTS,
                                       "more than " + std::to_string(LoaderPolicy::MAX_REDIRECTS) + " redirects from " + url_});
                return;
            }
            const std::optional<std::string> next = LoaderLocation::resolve(currentUrl_, *location);
            if (!next) {
                fail(FailureKind::Security, {LoaderError::BAD_LOCATION, "a redirect to an address that cannot be loaded"});
                return;
            }
            if (auto refused = context_->policy().check(*next)) {
                fail(FailureKind::Security, *refused);
                return;
            }
            request(*next);
            return;
        }
    }
    headers_ = event.headers;
    const LoaderHttpStatus status{event.status, event.headers, currentUrl_};
    httpStatus.dispatch(status);
    if (current(attempt)) reportHttpStatus(status);
}

void Loader::succeed() {
    const uint64_t attempt = attempt_;
    const auto keep = shared_from_this();
    state_ = LoaderState::Complete;
    // Moves the end already recorded when the bytes arrived, so loadTime() also covers building
    // the content.
    endTiming();
    std::string failure;
    const bool ok = complete.dispatch(&failure);
    // A listener that restarted or closed the loader has taken it over.
    if (attempt != attempt_ || state_ != LoaderState::Complete) return;
    reportFinished(ok, ok ? LoaderError{} : LoaderError{LoaderError::LISTENER_FAILED, failure});
}

void Loader::fail(FailureKind kind, LoaderError error) {
    const uint64_t attempt = attempt_;
    const auto keep = shared_from_this();
    stopTransfer();
    state_ = LoaderState::Failed;
    // Must come before the dispatch: a listener may call load(), and ending the timing afterwards
    // would end that of the new attempt.
    endTiming();
    if (kind == FailureKind::Security) {
        securityError.dispatch(error);
    } else {
        ioError.dispatch(error);
    }
    if (attempt != attempt_ || state_ != LoaderState::Failed) return;
    reportFinished(false, error);
}

}  // namespace lumi
