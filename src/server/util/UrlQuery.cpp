#include "server/util/UrlQuery.h"

#include "platform/http/HttpWireRequest.h"
#include "platform/value/Object.h"
#include "server/util/ValueText.h"

namespace lumi {

FormFields fieldPairs(const Value& params, bool skipEmpty) {
    FormFields pairs;
    const auto object = params.asObject();
    if (!object) return pairs;
    for (const auto& [name, value] : object->members()) {
        if (skipEmpty && (value.isNullish() || (value.isString() && value.asString()->empty()))) continue;
        pairs.emplace_back(name, valueText(value));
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
    url.insert(query, part);
    return url;
}

}  // namespace lumi
