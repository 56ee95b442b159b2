#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace lumi {

enum class HttpMethod { Get, Post };

struct HttpHeader {
    std::string name{};
    std::string value{};
    bool operator==(const HttpHeader&) const = default;
};

// Name and value pairs of a URL-encoded form, in the order they are sent.
using FormFields = std::vector<std::pair<std::string, std::string>>;

// A body sent as it is, with its content type (AMF, images, a multipart form built by the
// caller).
struct HttpRawBody {
    std::vector<uint8_t> bytes;
    std::string contentType = "application/octet-stream";
};

// One request as a service describes it. The channel turns it into what goes on the wire:
// the form becomes the body of a POST or the query of a GET.
struct HttpRequest {
    std::string url{};  // http:// or https://
    HttpMethod method = HttpMethod::Get;
    std::vector<HttpHeader> headers{};  // sent in this order, "Cookie" included
    FormFields form{};
    std::optional<HttpRawBody> raw{};  // POST only, instead of a form
    // Off: the shared cookie jar is neither sent with this request nor fed by its answer.
    bool useCookies = true;
    // Asks every cache between us and the server for a fresh copy.
    bool bypassCache = false;
    // The largest body accepted, in bytes; 0 for no limit. A longer answer, or one that
    // announces more, is stopped and ends in an I/O error.
    uint64_t maxBodyBytes = 0;
};

}  // namespace lumi
