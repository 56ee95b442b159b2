/*
 * Looks headers up by walking the list in the order received, so the first of several repeats wins
 * in get() and find().
 */
#include "platform/http/HttpResponseHeaders.h"

#include <algorithm>
#include <cctype>

namespace lumi {

std::optional<std::string> HttpResponseHeaders::get(std::string_view name) const {
    for (const HttpHeader& h : headers_) {
        if (h.name == name) return h.value;
    }
    return std::nullopt;
}

std::optional<std::string> HttpResponseHeaders::find(std::string_view name) const {
    std::vector<std::string> found = all(name);
    if (found.empty()) return std::nullopt;
    return std::move(found.front());
}

std::vector<std::string> HttpResponseHeaders::all(std::string_view name) const {
    std::vector<std::string> out;
    for (const HttpHeader& h : headers_) {
        // The sizes must match first, because std::equal would read past the end of a shorter
        // name.
        if (h.name.size() == name.size() &&
            std::equal(h.name.begin(), h.name.end(), name.begin(), [](char a, char b) {
                // tolower is undefined for negative values, hence the casts.
                return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
            })) {
            out.push_back(h.value);
        }
    }
    return out;
}

}  // namespace lumi
