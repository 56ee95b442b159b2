#pragma once

#include <map>
#include <memory>

#include "core/error/IErrorReportPoster.h"

namespace lumi {

class HttpChannel;
class HttpClient;

// Sends error reports on the shared HTTP client, outside the request layer: a URL-encoded POST
// with the report's headers and fields, the cookie jar left out (the report must not carry the
// session), no retry and no time-out of its own (the error manager bounds each post). A report
// is delivered when the server answers with a 2xx status.
//
// Each post has a channel of its own, so reports do not cancel one another.
class HttpErrorReportPoster : public IErrorReportPoster {
public:
    explicit HttpErrorReportPoster(std::shared_ptr<HttpClient> http);
    ~HttpErrorReportPoster() override;
    HttpErrorReportPoster(const HttpErrorReportPoster&) = delete;
    HttpErrorReportPoster& operator=(const HttpErrorReportPoster&) = delete;

    Id post(const ErrorReportPost& report, Done done) override;
    void cancel(Id id) override;

    // Posts still waiting for their answer.
    std::size_t inFlight() const { return posts_.size(); }

private:
    struct Post {
        std::unique_ptr<HttpChannel> channel;
        Done done;
        int status = 0;
    };
    void finish(Id id, bool answered);

    std::shared_ptr<HttpClient> http_;
    std::map<Id, Post> posts_;
    Id nextId_ = 1;
};

}  // namespace lumi
