/*
 * Each report becomes a form POST on its own channel, kept in a map under a growing id until
 * finish() or cancel() removes it. The status event comes before completion and is stored in the
 * entry, where finish() reads it to decide whether the report was delivered.
 */
#include "server/service/HttpErrorReportPoster.h"

#include "platform/http/HttpChannel.h"
#include "platform/http/HttpClient.h"
#include "platform/http/HttpRequest.h"

namespace lumi {

HttpErrorReportPoster::HttpErrorReportPoster(std::shared_ptr<HttpClient> http) : http_(std::move(http)) {}

HttpErrorReportPoster::~HttpErrorReportPoster() = default;

IErrorReportPoster::Id HttpErrorReportPoster::post(const ErrorReportPost& report, Done done) {
    HttpRequest request;
    request.url = report.url;
    request.method = HttpMethod::Post;
    for (const auto& [name, value] : report.headers) request.headers.push_back({name, value});
    request.form = report.fields;
    request.useCookies = false;

    const Id id = nextId_++;
    Post& entry = posts_[id];
    entry.channel = http_->openChannel();
    entry.done = std::move(done);
    HttpChannel::Handlers handlers;
    // Handlers hold the id and look the entry up again, so an event for an erased post finds
    // nothing.
    handlers.onStatus = [this, id](const HttpStatusEvent& e) {
        const auto it = posts_.find(id);
        if (it != posts_.end()) it->second.status = e.status;
    };
    handlers.onComplete = [this, id](const HttpCompleteEvent&) { finish(id, true); };
    handlers.onIoError = [this, id](const HttpErrorEvent&) { finish(id, false); };
    handlers.onSecurityError = [this, id](const HttpErrorEvent&) { finish(id, false); };
    entry.channel->setHandlers(std::move(handlers));
    try {
        entry.channel->send(request);
    } catch (...) {
        // An address the channel refuses: nothing went out.
        posts_.erase(id);
        throw;
    }
    return id;
}

// Destroys the channel and drops the callback without running it; an unknown id does nothing.
void HttpErrorReportPoster::cancel(Id id) { posts_.erase(id); }

void HttpErrorReportPoster::finish(Id id, bool answered) {
    const auto it = posts_.find(id);
    if (it == posts_.end()) return;
    const bool delivered = answered && it->second.status >= 200 && it->second.status < 300;
    // Moved out before the erase destroys the entry, and run last, so the callback finds this post
    // already gone and may start or cancel others.
    Done done = std::move(it->second.done);
    // The channel is still delivering this event: it may be destroyed here, and is.
    posts_.erase(it);
    if (done) done(delivered);
}

}  // namespace lumi
