#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/http/HttpResponseHeaders.h"
#include "platform/value/ByteArray.h"

namespace lumi {

// The events a channel delivers for one request, in this order: the status with the answer's
// headers, any number of progress events, then the completion; or, at any point, one error.

struct HttpStatusEvent {
    int status = 0;
    HttpResponseHeaders headers;
    std::string url;  // the address that was requested
};

struct HttpProgressEvent {
    uint64_t loaded = 0;
    uint64_t total = 0;  // 0 when the server did not say
};

enum class HttpBodyFormat { Text, Bytes };

struct HttpCompleteEvent {
    HttpBodyFormat format = HttpBodyFormat::Text;
    std::string text;                  // the body, when the channel delivers text
    std::shared_ptr<ByteArray> bytes;  // the body, when it delivers bytes
};

enum class HttpErrorKind {
    Io,        // refused, unreachable, reset, unreadable answer
    Security,  // TLS: the handshake failed or the certificate was not trusted
};

struct HttpErrorEvent {
    HttpErrorKind kind = HttpErrorKind::Io;
    int number = 0;    // the transport's error number
    std::string text{};  // what went wrong, for the log
};

}  // namespace lumi
