#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/http/HttpRequest.h"

namespace lumi {

// The headers of one answer, in the order the server sent them, repeats kept.
class HttpResponseHeaders {
public:
    HttpResponseHeaders() = default;
    explicit HttpResponseHeaders(std::vector<HttpHeader> headers) : headers_(std::move(headers)) {}

    // The first header whose name is exactly `name`.
    std::optional<std::string> get(std::string_view name) const;
    // The first header whose name matches `name` in any letter case (HTTP/2 sends every name
    // in lower case).
    std::optional<std::string> find(std::string_view name) const;
    // Every header whose name matches `name` in any letter case, in order.
    std::vector<std::string> all(std::string_view name) const;
    // Every "set-cookie" header, in any letter case.
    std::vector<std::string> setCookies() const { return all("set-cookie"); }

    const std::vector<HttpHeader>& list() const { return headers_; }

private:
    std::vector<HttpHeader> headers_;
};

}  // namespace lumi
