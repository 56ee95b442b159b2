#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace lumi {

// One error report as it goes to the server: a POST of a URL-encoded form.
struct ErrorReportPost {
    using Pairs = std::vector<std::pair<std::string, std::string>>;

    std::string url;
    Pairs headers;  // sent first, in this order
    Pairs fields;   // the form, in this order
};

// Sends error reports. The report goes out on its own: without the session cookie or the
// session id, with no retry, and nothing reads its answer beyond whether it arrived.
class IErrorReportPoster {
public:
    using Id = uint64_t;
    // Whether the server took the report (an answer with a 2xx status).
    using Done = std::function<void(bool delivered)>;

    virtual ~IErrorReportPoster() = default;

    // Starts the post. `done` runs at most once, after post has returned or inside it, and
    // never after cancel.
    virtual Id post(const ErrorReportPost& report, Done done) = 0;
    // Closes the transfer of a post that has not finished.
    virtual void cancel(Id id) = 0;
};

}  // namespace lumi
