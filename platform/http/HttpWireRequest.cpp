/*
 * Checks a request and builds what the transport is to send. prepareRequest() makes its checks
 * before it builds anything and throws at the first that fails, so a caller gets either a complete
 * wire request or an Error. The form is encoded once and then goes into the query of a GET or the
 * body of a POST.
 */
#include "platform/http/HttpWireRequest.h"

#include <algorithm>
#include <cctype>

#include "platform/error/Error.h"

namespace lumi {
namespace {

[[noreturn]] void refuse(const std::string& why) { throw Error(why, 0, "ArgumentError"); }

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

bool equalsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// Letters, digits and the punctuation HTTP allows in a header name; a space or a colon would break
// the name off on the wire.
bool isTokenChar(unsigned char c) {
    if (std::isalnum(c)) return true;
    return std::string_view("!#$%&'*+-.^_`|~").find(static_cast<char>(c)) != std::string_view::npos;
}

void checkUrl(const std::string& url) {
    if (!startsWithNoCase(url, "http://") && !startsWithNoCase(url, "https://")) {
        refuse("only http and https addresses can be requested");
    }
    for (unsigned char c : url) {
        // Bytes above 0x7f pass, so an address in UTF-8 goes out unescaped.
        if (c <= 0x20 || c == 0x7f) refuse("the address holds a space or a control character");
    }
}

void checkHeader(const HttpHeader& header) {
    if (header.name.empty()) refuse("a header without a name");
    for (unsigned char c : header.name) {
        if (!isTokenChar(c)) refuse("the header name \"" + header.name + "\" is not a token");
    }
    for (char c : header.value) {
        // A line break would end the header early and turn the rest of the value into a line of
        // its own.
        if (c == '\r' || c == '\n' || c == '\0') refuse("the value of header \"" + header.name + "\" holds a line break or NUL");
    }
}

bool hasHeader(const std::vector<HttpHeader>& headers, std::string_view name) {
    return std::any_of(headers.begin(), headers.end(), [&](const HttpHeader& h) { return equalsNoCase(h.name, name); });
}

}  // namespace

// Works byte by byte, so a UTF-8 character becomes several escapes: "a b&é" gives "a+b%26%C3%A9".
std::string formEncode(std::string_view text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else if (c == ' ') {
            out += '+';
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string encodeForm(const FormFields& fields) {
    std::string out;
    for (const auto& [name, value] : fields) {
        // Each field adds at least its '=', so out is empty only before the first one, even when
        // names and values are empty.
        if (!out.empty()) out += '&';
        out += formEncode(name);
        out += '=';
        out += formEncode(value);
    }
    return out;
}

HttpWireRequest prepareRequest(const HttpRequest& request) {
    checkUrl(request.url);
    for (const HttpHeader& header : request.headers) checkHeader(header);
    // The content type may become a header further down, so it has to pass the same check.
    if (request.raw) checkHeader({"Content-Type", request.raw->contentType});
    if (request.raw && request.method != HttpMethod::Post) refuse("a raw body needs a POST");
    if (request.raw && !request.form.empty()) refuse("a request has either a form or a raw body, not both");

    HttpWireRequest wire;
    wire.method = request.method == HttpMethod::Post ? "POST" : "GET";
    wire.url = request.url;
    wire.headers = request.headers;
    wire.useCookies = request.useCookies;
    wire.maxBodyBytes = request.maxBodyBytes;

    const std::string form = encodeForm(request.form);
    if (request.method == HttpMethod::Get) {
        if (!form.empty()) {
            const auto fragment = wire.url.find('#');
            // Anything added after '#' would belong to the fragment, so that is cut first:
            // "/p?a=1#top" with the field b=2 becomes "/p?a=1&b=2". Without form fields the
            // fragment stays.
            if (fragment != std::string::npos) wire.url.erase(fragment);
            wire.url += wire.url.find('?') == std::string::npos ? '?' : '&';
            wire.url += form;
        }
    } else if (request.raw) {
        wire.body = request.raw->bytes;
        // A Content-Type among the caller's headers, in any letter case, wins over the one in raw.
        if (!hasHeader(wire.headers, "Content-Type")) wire.headers.push_back({"Content-Type", request.raw->contentType});
    } else {
        // An empty form still makes a valid POST, with an empty body and the form content type.
        wire.body.assign(form.begin(), form.end());
        if (!hasHeader(wire.headers, "Content-Type")) {
            wire.headers.push_back({"Content-Type", "application/x-www-form-urlencoded"});
        }
    }
    if (request.bypassCache) {
        // Added after the caller's headers without looking for ones of the same name, which stay
        // in the list.
        wire.headers.push_back({"Cache-Control", "no-cache"});
        wire.headers.push_back({"Pragma", "no-cache"});
    }
    return wire;
}

}  // namespace lumi
