/*
 * Turns an HTTP answer body into a plain value or a description of why that failed, and also gives
 * the body's raw form and size. The caller chooses between AMF3 and JSON through a flag;
 * isAmfContentType can derive it from a header value. Errors the readers report come back inside
 * the result. The functions share no state.
 */
#include "server/service/AnswerDecoder.h"

#include <cctype>

#include "platform/amf3/Amf3Reader.h"
#include "platform/error/Error.h"
#include "platform/json/JsonReader.h"
#include "platform/value/ByteArray.h"

namespace lumi {
namespace {

// The view borrows from the event, so it must not outlive the body. Missing bytes read as empty
// text.
std::string_view bodyText(const HttpCompleteEvent& body) {
    if (body.format == HttpBodyFormat::Bytes) return body.bytes ? body.bytes->view() : std::string_view();
    return body.text;
}

}  // namespace

Value AnswerDecoder::rawBody(const HttpCompleteEvent& body) {
    // Missing bytes become an empty array, so a body in bytes format gives a byte value in either
    // case.
    if (body.format == HttpBodyFormat::Bytes) return Value(body.bytes ? body.bytes : ByteArray::make());
    return Value(body.text);
}

std::size_t AnswerDecoder::byteCount(const HttpCompleteEvent& body) { return bodyText(body).size(); }

bool AnswerDecoder::isAmfContentType(std::string_view contentType) {
    const std::size_t semicolon = contentType.find(';');
    // Without a semicolon the length is npos and the whole value is taken. " Application/X-AMF ;
    // q=1" is trimmed to "Application/X-AMF" and matches, while "application/x-amf3" fails on its
    // length.
    std::string_view media = contentType.substr(0, semicolon);
    while (!media.empty() && (media.front() == ' ' || media.front() == '\t')) media.remove_prefix(1);
    while (!media.empty() && (media.back() == ' ' || media.back() == '\t')) media.remove_suffix(1);
    constexpr std::string_view amf = "application/x-amf";
    if (media.size() != amf.size()) return false;
    for (std::size_t i = 0; i < amf.size(); ++i) {
        // The cast matters: std::tolower is undefined for negative char values.
        if (std::tolower(static_cast<unsigned char>(media[i])) != amf[i]) return false;
    }
    return true;
}

AnswerDecoder::Result AnswerDecoder::decode(const HttpCompleteEvent& body, bool amf) {
    Result result;
    if (amf) {
        if (body.format != HttpBodyFormat::Bytes || !body.bytes) {
            result.failure = Failure{true, "Error", "an AMF answer arrived as text, which cannot hold its bytes",
                                     captureStack()};
            return result;
        }
        const Amf3Result read = Amf3Reader(Amf3ClassRegistry::standard()).read(body.bytes->view());
        if (!read.ok()) {
            result.failure = Failure{true, "Error", read.error->describe(), captureStack()};
            return result;
        }
        result.value = read.value;
        return result;
    }

    const std::string_view text = bodyText(body);
    json::ParseResult parsed = json::parse(text);
    if (parsed.ok()) {
        result.value = std::move(parsed.value);
        return result;
    }
    const std::string stack = captureStack();
    // The strict parser reads the text from its first byte and says where it stopped.
    json::ParseResult strict = json::parse(text, json::ParseOptions{true});
    // If the second parse accepts the text, its value is used and no failure is reported.
    if (strict.ok()) {
        result.value = std::move(strict.value);
        return result;
    }
    Failure failure;
    failure.name = "SyntaxError";
    failure.message = strict.error->message;
    failure.stack = stack;
    // Copied because the view points into the body, which the failure may outlive.
    failure.stringAttempted = std::string(text);
    failure.line = strict.error->line;
    failure.location = strict.error->offset;
    result.failure = std::move(failure);
    return result;
}

}  // namespace lumi
