/*
 * Assembles a form POST wholly in memory. The constructor draws one boundary and the with-methods
 * only store their arguments, so nothing is judged until request() runs. There the stored parts
 * are checked first, then a boundary the content does not hold is settled, and last the body is
 * written with that boundary. request() changes no member, so it can be called again after more
 * parts are added.
 */
#include "server/service/MultipartFormDataRequestBuilder.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "platform/error/Error.h"
#include "platform/random/Random.h"

namespace lumi {
namespace {

constexpr std::string_view CRLF = "\r\n";
// A fresh boundary is drawn while the drawn one occurs in the content; the chance of this is
// tiny, so a few draws are plenty.
constexpr int kBoundaryDraws = 16;

std::string drawBoundary(const MultipartFormDataRequestBuilder::RandomFraction& random) {
    // An empty RandomFraction tests false, and then the shared uniform source is used. A fraction
    // of 0.5 gives floor(1073741823.5), the text "1073741823".
    const double fraction = random ? random() : Random::uniform();
    double whole = std::floor(fraction * 2147483647.0);
    // A source outside [0, 1) still gives a boundary of the documented range.
    if (!(whole >= 0)) whole = 0;
    // A fraction of 1.0 gives 2147483647 and is cut to 2147483646. NaN fails the comparison above
    // and has become 0, so the cast below stays within int64_t.
    if (whole > 2147483646.0) whole = 2147483646.0;
    return std::to_string(static_cast<int64_t>(whole));
}

[[noreturn]] void refuse(const std::string& what) {
    throw Error("The multipart form cannot be built: " + what, 0, "ArgumentError");
}

bool isAscii(std::string_view text) {
    // Where char is signed, a byte from 0x80 up is negative and would pass the comparison without
    // the cast.
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Written inside a header line: ASCII without CR, LF or the quote that ends it.
void checkHeaderText(std::string_view text, const std::string& what) {
    if (!isAscii(text)) refuse(what + " is not ASCII");
    if (text.find_first_of("\r\n\"") != std::string_view::npos) refuse(what + " holds a line break or a '\"'");
}

void append(std::vector<uint8_t>& body, std::string_view text) { body.insert(body.end(), text.begin(), text.end()); }

bool contains(std::string_view haystack, std::string_view needle) { return haystack.find(needle) != std::string_view::npos; }

}  // namespace

// boundary_ is drawn from the member random_, not from the moved parameter. This works because the
// class declares random_ before boundary_, and members are initialised in that order.
MultipartFormDataRequestBuilder::MultipartFormDataRequestBuilder(std::string url, RandomFraction random)
    : url_(std::move(url)), random_(std::move(random)), boundary_(drawBoundary(random_)) {}

MultipartFormDataRequestBuilder& MultipartFormDataRequestBuilder::withURL(std::string url) {
    url_ = std::move(url);
    return *this;
}

MultipartFormDataRequestBuilder& MultipartFormDataRequestBuilder::withField(std::string name, std::string value) {
    fields_.push_back({std::move(name), std::move(value)});
    return *this;
}

MultipartFormDataRequestBuilder& MultipartFormDataRequestBuilder::withFile(std::string name, std::string filename,
                                                                           std::string mimeType,
                                                                           std::vector<uint8_t> bytes) {
    files_.push_back({std::move(name), std::move(filename), std::move(mimeType), std::move(bytes)});
    return *this;
}

void MultipartFormDataRequestBuilder::check() const {
    // The comparison is case-sensitive, and the constructor's default empty URL is refused here
    // too, so withURL must come first in that case.
    if (!url_.starts_with("http://") && !url_.starts_with("https://")) refuse("the URL is not an http(s) address");
    for (const Field& f : fields_) {
        checkHeaderText(f.name, "the name of the field \"" + f.name + "\"");
        // A value stands after the part's blank line, not in a header, so it may hold line breaks
        // and quotes.
        if (!isAscii(f.value)) refuse("the value of the field \"" + f.name + "\" is not ASCII");
    }
    for (const File& f : files_) {
        checkHeaderText(f.name, "the name of the file part \"" + f.name + "\"");
        checkHeaderText(f.filename, "the file name of the part \"" + f.name + "\"");
        checkHeaderText(f.mimeType, "the type of the part \"" + f.name + "\"");
    }
}

bool MultipartFormDataRequestBuilder::boundaryOccursInContent(const std::string& boundary) const {
    // Only the full delimiter counts. With the boundary "42", a value "42" passes, while "--42"
    // and "--421" both force a new draw.
    const std::string delimiter = "--" + boundary;
    for (const Field& f : fields_) {
        if (contains(f.value, delimiter)) return true;
    }
    for (const File& f : files_) {
        const std::string_view bytes(reinterpret_cast<const char*>(f.bytes.data()), f.bytes.size());
        if (contains(bytes, delimiter)) return true;
    }
    return false;
}

HttpRequest MultipartFormDataRequestBuilder::request() const {
    check();
    std::string boundary = boundary_;
    // Up to 16 boundaries are tried: the constructor's and 15 new ones. The limit also ends the
    // loop when the random source keeps giving the same fraction.
    for (int draw = 1; boundaryOccursInContent(boundary); ++draw) {
        if (draw == kBoundaryDraws) refuse("no boundary was found that the content does not hold");
        boundary = drawBoundary(random_);
    }

    std::vector<uint8_t> body;
    for (const Field& f : fields_) {
        append(body, "--" + boundary);
        append(body, CRLF);
        append(body, "Content-Disposition: form-data; name=\"" + f.name + "\"");
        append(body, CRLF);
        // The second CRLF makes the empty line that separates a part's headers from its content.
        append(body, CRLF);
        append(body, f.value);
        append(body, CRLF);
    }
    for (const File& f : files_) {
        append(body, "--" + boundary);
        append(body, CRLF);
        append(body, "Content-Disposition: form-data; name=\"" + f.name + "\"; filename=\"" + f.filename + "\"");
        append(body, CRLF);
        append(body, "Content-Type: " + f.mimeType);
        append(body, CRLF);
        append(body, CRLF);
        body.insert(body.end(), f.bytes.begin(), f.bytes.end());
        // This line break belongs to the delimiter that follows, not to the file, so the bytes
        // arrive unchanged.
        append(body, CRLF);
    }
    // The trailing "--" marks the end of the form. Without fields or files this line is the whole
    // body.
    append(body, "--" + boundary + "--");

    const std::string contentType = "multipart/form-data; boundary=" + boundary;
    HttpRequest request;
    request.url = url_;
    request.method = HttpMethod::Post;
    request.headers.push_back({"Content-Type", contentType});
    request.raw = HttpRawBody{std::move(body), contentType};
    return request;
}

}  // namespace lumi
