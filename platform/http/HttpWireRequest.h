#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/http/HttpRequest.h"

namespace lumi {

// A request as it goes on the wire: method, final URL, every header in order, body bytes.
struct HttpWireRequest {
    std::string method;  // "GET" or "POST"
    std::string url;
    std::vector<HttpHeader> headers;
    std::vector<uint8_t> body;
    bool useCookies = true;
    uint64_t maxBodyBytes = 0;  // 0: no limit
};

// Validates a request and encodes it. Throws lumi::Error named "ArgumentError" for what no
// server should receive: a scheme other than http or https, control characters in the URL,
// a header name that is not a token, a header value with a line break or NUL (which would
// smuggle headers in), or a raw body on a GET.
HttpWireRequest prepareRequest(const HttpRequest& request);

// application/x-www-form-urlencoded: letters, digits and "-._~" stay, a space becomes "+",
// every other byte is written as %XX.
std::string encodeForm(const FormFields& fields);
std::string formEncode(std::string_view text);

}  // namespace lumi
