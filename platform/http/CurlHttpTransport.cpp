/*
 * Runs HTTP transfers on libcurl's multi interface, moved along by calls to pump(). start() sets
 * up an easy handle and adds it to the multi handle; the network work then happens inside pump(),
 * where curl calls back with headers and body. The callbacks store what arrived in the Transfer or
 * queue events in pending_, and pump() adds data, progress and the outcome before handing the
 * queue to its caller. No method takes a lock and the share handle gets no lock callbacks, so
 * calls on one transport must not overlap across threads.
 */
#include "platform/http/CurlHttpTransport.h"

#include <curl/curl.h>

#include <algorithm>
#include <mutex>
#include <string_view>

namespace lumi {

// One request and its answer so far. Curl keeps raw pointers to this object, its error buffer and
// its request body, so it lives behind a unique_ptr and must not move while the easy handle
// exists.
struct CurlHttpTransport::Transfer {
    uint64_t id = 0;
    CurlHttpTransport* owner = nullptr;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    // Curl reads the body from here without copying it, so it must stay unchanged until the
    // transfer is over.
    std::vector<uint8_t> requestBody;
    int status = 0;
    // Keeps the Status event to one per transfer; the header callback, the body callback and
    // finish() all test it.
    bool statusSent = false;
    bool progressDirty = false;
    std::vector<HttpHeader> responseHeaders;
    std::vector<uint8_t> body;  // what arrived since the last pump
    // Counts the whole transfer, unlike body, which is emptied whenever its data is queued.
    uint64_t received = 0;
    // Zero means no limit.
    uint64_t maxBody = 0;
    // Curl reports a refused chunk as a plain write error; this flag lets finish() tell that the
    // size limit was the cause.
    bool tooLarge = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    // The easy handle goes first because it refers to the header list until it is cleaned up. It
    // must have left the multi handle by then, which remove() and the transport's destructor see
    // to.
    ~Transfer() {
        if (easy) curl_easy_cleanup(easy);
        if (headers) curl_slist_free_all(headers);
    }
};

namespace {

// Curl's global set-up has to precede its other calls. call_once makes a second thread wait until
// the first has finished it.
void initialiseCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Picks out the TLS and certificate failures, which finish() reports as Security; other codes
// become Io.
bool isSecurityError(CURLcode code) {
    switch (code) {
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_ISSUER_ERROR:
        case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        case CURLE_SSL_INVALIDCERTSTATUS:
        case CURLE_SSL_CRL_BADFILE:
        case CURLE_SSL_ENGINE_NOTFOUND:
        case CURLE_SSL_ENGINE_SETFAILED:
        case CURLE_SSL_ENGINE_INITFAILED:
        case CURLE_USE_SSL_FAILED:
        case CURLE_SSL_SHUTDOWN_FAILED:
            return true;
        default:
            return false;
    }
}

// Returns a view into the same characters, valid only as long as they are. Line ends are stripped
// at the back only.
std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n')) s.remove_suffix(1);
    return s;
}

void pushStatus(CurlHttpTransport::Transfer& t, std::vector<HttpTransportEvent>& pending) {
    HttpTransportEvent event;
    event.transfer = t.id;
    event.kind = HttpTransportEvent::Kind::Status;
    event.status = t.status;
    event.headers = t.responseHeaders;
    pending.push_back(std::move(event));
    t.statusSent = true;
}

}  // namespace

// The callbacks only record: events reach the channels after pump() has returned.
struct CurlCallbacks {
    // Curl passes one header line per call, with its line end and without a terminating zero. A
    // return value other than the length would abort the transfer, so lines that are ignored
    // return it too.
    static size_t onHeader(char* data, size_t size, size_t count, void* user) {
        auto& t = *static_cast<CurlHttpTransport::Transfer*>(user);
        const size_t length = size * count;
        const std::string_view raw(data, length);
        if (raw.rfind("HTTP/", 0) == 0) {
            // A new status line: an interim 1xx answer before the real one starts over.
            const auto space = raw.find(' ');
            // For "HTTP/1.1 200 OK" the space is at 8 and the three characters from 9 on are
            // "200". A line without a space gives 0.
            t.status = space == std::string_view::npos ? 0 : std::atoi(std::string(raw.substr(space + 1, 3)).c_str());
            t.responseHeaders.clear();
            return length;
        }
        const std::string_view line = trim(raw);
        // An empty line ends a header block. An interim answer such as 100 is not reported, as the
        // real status line is still to come; statusSent keeps trailers after the body from raising
        // a second Status.
        if (line.empty()) {
            if (t.status >= 200 && !t.statusSent) pushStatus(t, t.owner->pending());
            return length;
        }
        // Tests raw, because trim has already taken the leading blank off line.
        if ((raw.front() == ' ' || raw.front() == '\t') && !t.responseHeaders.empty()) {
            t.responseHeaders.back().value += ' ';
            t.responseHeaders.back().value += line;  // a folded continuation line
            return length;
        }
        // Splits at the first colon, so a value may contain colons itself: "Host: a:80" gives
        // "Host" and "a:80".
        const auto colon = line.find(':');
        if (colon == std::string_view::npos) return length;
        t.responseHeaders.push_back({std::string(trim(line.substr(0, colon))), std::string(trim(line.substr(colon + 1)))});
        return length;
    }

    static size_t onBody(char* data, size_t size, size_t count, void* user) {
        auto& t = *static_cast<CurlHttpTransport::Transfer*>(user);
        const size_t length = size * count;
        // Status has to reach the channel ahead of any data, so it is queued here if the headers
        // have not led to it.
        if (!t.statusSent) {
            long code = 0;
            curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &code);
            if (t.status == 0) t.status = static_cast<int>(code);
            pushStatus(t, t.owner->pending());
        }
        // Checked before the chunk is stored: with a limit of 1000 and 900 received, a chunk of
        // 200 is refused whole. This also holds when the server announced no length.
        if (t.maxBody != 0 && t.received + length > t.maxBody) {
            t.tooLarge = true;
            return 0;  // curl stops the transfer with a write error
        }
        t.body.insert(t.body.end(), data, data + length);
        t.received += length;
        t.progressDirty = true;
        return length;
    }
};

CurlHttpTransport::CurlHttpTransport() : CurlHttpTransport(Options{}) {}

CurlHttpTransport::CurlHttpTransport(Options options) : options_(std::move(options)) {
    initialiseCurlOnce();
    multi_ = curl_multi_init();
    // Holds the cookies and DNS results that transfers have in common. Without it the transport
    // still works, but start() then leaves the cookie engine off.
    CURLSH* share = curl_share_init();
    if (share) {
        curl_share_setopt(share, CURLSHOPT_SHARE, CURL_LOCK_DATA_COOKIE);
        curl_share_setopt(share, CURLSHOPT_SHARE, CURL_LOCK_DATA_DNS);
    }
    share_ = share;
}

CurlHttpTransport::~CurlHttpTransport() {
    // Easy handles must be detached from the multi handle before they are cleaned up, which
    // clearing the map does next.
    for (auto& [id, t] : transfers_) curl_multi_remove_handle(static_cast<CURLM*>(multi_), t->easy);
    transfers_.clear();  // easy handles go before the share and the multi handle they use
    if (share_) curl_share_cleanup(static_cast<CURLSH*>(share_));
    if (multi_) curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

// Lets the callbacks, which are not members, append to the queue that pump() empties; events are
// delivered in the order they were added.
std::vector<HttpTransportEvent>& CurlHttpTransport::pending() { return pending_; }

// Only queues the error, so even a failure inside start() reaches the caller through the next
// pump().
void CurlHttpTransport::fail(uint64_t transfer, HttpErrorKind kind, int number, std::string text) {
    HttpTransportEvent event;
    event.transfer = transfer;
    event.kind = HttpTransportEvent::Kind::Error;
    event.error = {kind, number, std::move(text)};
    pending_.push_back(std::move(event));
}

void CurlHttpTransport::start(uint64_t id, HttpWireRequest request) {
    auto t = std::make_unique<Transfer>();
    t->id = id;
    t->owner = this;
    t->easy = curl_easy_init();
    if (!t->easy || !multi_) {
        fail(id, HttpErrorKind::Io, CURLE_FAILED_INIT, "the HTTP transfer could not be set up");
        return;
    }
    CURL* easy = t->easy;
    // Moved into the Transfer before its address is given to curl below.
    t->requestBody = std::move(request.body);
    t->maxBody = request.maxBodyBytes;
    // Lets curl refuse an answer whose announced length is over the limit; onBody counts the bytes
    // that really arrive.
    if (t->maxBody != 0) curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t->maxBody));
    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PRIVATE, t.get());
    // Keeps curl from using signals, which would affect the whole process.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects are not followed here: a 3xx answer arrives as a normal Status with its headers.
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    // Checks the certificate chain, and the next option that the certificate belongs to the host
    // asked for.
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!options_.caBundle.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, options_.caBundle.c_str());
    curl_easy_setopt(easy, CURLOPT_TCP_KEEPALIVE, 1L);
    curl_easy_setopt(easy, CURLOPT_USERAGENT, options_.userAgent.c_str());
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t->errorBuffer);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &CurlCallbacks::onHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, t.get());
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &CurlCallbacks::onBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, t.get());
    if (request.method == "POST") {
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        // The explicit size lets the body contain zero bytes, which would otherwise end it.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t->requestBody.size()));
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, t->requestBody.empty() ? "" : reinterpret_cast<const char*>(t->requestBody.data()));
    } else {
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    }
    for (const HttpHeader& h : request.headers) {
        // "Name;" is how curl is told to send a header with an empty value.
        const std::string line = h.value.empty() ? h.name + ";" : h.name + ": " + h.value;
        // Curl copies the string, so line may go out of scope; the list itself is freed by the
        // Transfer.
        t->headers = curl_slist_append(t->headers, line.c_str());
    }
    // No "Expect: 100-continue" round trip before a body.
    t->headers = curl_slist_append(t->headers, "Expect:");
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, t->headers);
    // The share is attached only to requests that use cookies, so the others neither send nor
    // store the common ones.
    if (request.useCookies && share_) {
        curl_easy_setopt(easy, CURLOPT_SHARE, static_cast<CURLSH*>(share_));
        curl_easy_setopt(easy, CURLOPT_COOKIEFILE, "");  // the cookie engine on, in memory only
    }
    if (curl_multi_add_handle(static_cast<CURLM*>(multi_), easy) != CURLM_OK) {
        fail(id, HttpErrorKind::Io, CURLE_FAILED_INIT, "the HTTP transfer could not be started");
        return;
    }
    // Stored only after the multi handle has accepted it, so entries of the map are attached
    // handles, as remove() expects. The id must not belong to a running transfer: the assignment
    // would destroy that one while it is still attached.
    transfers_[id] = std::move(t);
}

void CurlHttpTransport::remove(uint64_t id) {
    const auto found = transfers_.find(id);
    if (found == transfers_.end()) return;
    curl_multi_remove_handle(static_cast<CURLM*>(multi_), found->second->easy);
    transfers_.erase(found);
}

// Also drops events already queued, so nothing more is delivered for this id. An unknown id does
// no harm.
void CurlHttpTransport::cancel(uint64_t id) {
    remove(id);
    pending_.erase(std::remove_if(pending_.begin(), pending_.end(),
                                  [&](const HttpTransportEvent& e) { return e.transfer == id; }),
                   pending_.end());
}

namespace {

void pushData(CurlHttpTransport::Transfer& t, std::vector<HttpTransportEvent>& pending) {
    if (t.body.empty()) return;
    HttpTransportEvent data;
    data.transfer = t.id;
    data.kind = HttpTransportEvent::Kind::Data;
    data.body = std::move(t.body);
    // A moved-from vector has no specified content; clearing it makes it ready for the next chunk.
    t.body.clear();
    pending.push_back(std::move(data));
}

}  // namespace

// Queues the last events of a transfer and leaves its removal to the caller. On success, remaining
// data comes first, and a missing Status cannot end up behind it, since onBody queues Status
// before it stores any bytes.
void CurlHttpTransport::finish(Transfer& t, int result) {
    const auto code = static_cast<CURLcode>(result);
    if (code == CURLE_OK) {
        pushData(t, pending_);
        if (!t.statusSent) {
            long status = 0;
            curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
            t.status = static_cast<int>(status);
            pushStatus(t, pending_);
        }
        HttpTransportEvent complete;
        complete.transfer = t.id;
        complete.kind = HttpTransportEvent::Kind::Complete;
        pending_.push_back(std::move(complete));
        return;
    }
    // Two ways to the same message: onBody refused a chunk, or curl itself stopped because of the
    // size limit set in start().
    if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        fail(t.id, HttpErrorKind::Io, result,
             "the answer is longer than the " + std::to_string(t.maxBody) + " bytes allowed");
        return;
    }
    // The buffer holds the more precise text when curl wrote one; otherwise the general text for
    // the code is used.
    std::string text = t.errorBuffer[0] ? std::string(t.errorBuffer) : std::string(curl_easy_strerror(code));
    fail(t.id, isSecurityError(code) ? HttpErrorKind::Security : HttpErrorKind::Io, result, std::move(text));
}

void CurlHttpTransport::pump(std::vector<HttpTransportEvent>& out) {
    if (multi_ && !transfers_.empty()) {
        CURLM* multi = static_cast<CURLM*>(multi_);
        int running = 0;
        // Does what can be done now without waiting for the network; the header and body callbacks
        // run inside this call.
        curl_multi_perform(multi, &running);
        // One progress event per transfer and pump, however many chunks arrived.
        for (auto& [id, t] : transfers_) {
            if (!t->progressDirty) continue;
            t->progressDirty = false;
            // Stays -1 when the length is not known, which the event reports as a total of 0.
            curl_off_t total = -1;
            curl_easy_getinfo(t->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &total);
            HttpTransportEvent progress;
            progress.transfer = id;
            progress.kind = HttpTransportEvent::Kind::Progress;
            // The data goes in before the Progress event, so loaded never counts bytes the
            // receiver has not been given.
            pushData(*t, pending_);
            progress.loaded = t->received;
            progress.total = total > 0 ? static_cast<uint64_t>(total) : 0;
            pending_.push_back(progress);
        }
        int left = 0;
        // Read after the progress loop, so that a transfer finishing in this pump delivers its
        // last data and progress before Complete or Error.
        while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            Transfer* t = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&t));
            if (!t) continue;
            // Copied because remove() destroys the Transfer. The message is used up before that as
            // well, since it does not survive removing the handle.
            const uint64_t id = t->id;
            finish(*t, message->data.result);
            remove(id);
        }
    }
    // Outside the block above, so errors queued by start() are delivered even when no transfer is
    // running. Events are appended to out; what it held before stays.
    for (HttpTransportEvent& event : pending_) out.push_back(std::move(event));
    pending_.clear();
}

}  // namespace lumi
