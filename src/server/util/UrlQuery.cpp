/*
 * Builds the query and session id parts of request addresses. fieldPairs turns an object into
 * pairs that appendQuery encodes; appendSessionId inserts ahead of any "?", so it may run before
 * or after appendQuery.
 */
#include "server/util/UrlQuery.h"

#include "core/record/Coercion.h"
#include "platform/http/HttpWireRequest.h"
#include "platform/value/Object.h"

namespace lumi {

FormFields fieldPairs(const Value& params, bool skipEmpty) {
    FormFields pairs;
    const auto object = params.asObject();
    if (!object) return pairs;
    for (const auto& [name, value] : object->members()) {
        // Numbers and booleans stay even with skipEmpty, so 0 and false are still sent.
        if (skipEmpty && (value.isNullish() || (value.isString() && value.asString()->empty()))) continue;
        pairs.emplace_back(name, Coercion::toText(value));
    }
    return pairs;
}

std::string appendQuery(std::string url, const FormFields& pairs) {
    if (pairs.empty()) return url;
    url += url.find('?') == std::string::npos ? '?' : '&';
    url += encodeForm(pairs);
    return url;
}

std::string appendSessionId(std::string url, std::string_view sessionId) {
    const std::string part = ";jsessionid=" + std::string(sessionId);
    const std::size_t query = url.find('?');
    if (query == std::string::npos) return url + part;
    // "/a?x=1" with the id "s" becomes "/a;jsessionid=s?x=1".
    url.insert(query, part);
    return url;
}

std::string withoutSessionId(std::string url) {
    constexpr std::string_view marker = ";jsessionid=";
    std::size_t at = 0;
    while ((at = url.find(marker, at)) != std::string::npos) {
        const std::size_t start = at + marker.size();
        std::size_t end = url.find_first_of("?#;", start);
        if (end == std::string::npos) end = url.size();
        url.replace(start, end - start, "...");
        // Resuming after the marker just handled keeps the loop from finding it again, which would
        // never end.
        at = start;
    }
    return url;
}

}  // namespace lumi
