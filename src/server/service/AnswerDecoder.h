#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "platform/http/HttpEvents.h"
#include "platform/value/Value.h"

namespace lumi {

// Turns the body of a standard answer into plain values: AMF3 when the answer said it is AMF,
// JSON otherwise (from the bytes as UTF-8, or from the text).
class AnswerDecoder {
public:
    struct Failure {
        bool amf = false;
        std::string name;     // "SyntaxError" for JSON
        std::string message;  // what the decoder said
        std::string stack;
        // JSON only: the text given to the strict parser and where it stopped.
        std::string stringAttempted{};
        std::size_t line = 0;
        std::size_t location = 0;
    };
    struct Result {
        Value value;
        std::optional<Failure> failure;
    };

    static Result decode(const HttpCompleteEvent& body, bool amf);

    // The body as it came: text, or bytes.
    static Value rawBody(const HttpCompleteEvent& body);
    static std::size_t byteCount(const HttpCompleteEvent& body);
    // The media type of a Content-Type value (before any ";") is application/x-amf, in any case.
    static bool isAmfContentType(std::string_view contentType);
};

}  // namespace lumi
