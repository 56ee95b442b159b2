/*
 * Nothing here keeps state: each function looks at one answer, and a caller walks a paged list by
 * taking its entries and requesting the next path until none is left.
 */
#include "social/service/GraphPages.h"

#include "core/record/Coercion.h"
#include "platform/value/Array.h"

namespace lumi {

bool GraphPages::failed(const Value& answer) {
    if (answer.isNullish()) return true;
    if (!answer["error"].isNullish()) return true;
    return !answer["body"]["error"].isNullish();
}

Ref<Array> GraphPages::entries(const Value& page) {
    if (auto list = page.asArray()) return list;
    return page["data"].asArray();
}

std::optional<std::string> GraphPages::nextPath(const Value& page, std::string_view base) {
    const auto next = page["paging"]["next"].asString();
    if (!next) return std::nullopt;
    const std::size_t query = next->find('?');
    if (query == std::string_view::npos) return std::nullopt;
    // With base "/me/friends", a link ending in "?limit=5&after=ab" gives
    // "/me/friends?limit=5&after=ab".
    return std::string(base) + std::string(next->substr(query));
}

std::optional<std::string> GraphPages::text(const Value& record, std::string_view member) {
    const Value& v = record[member];
    if (!v.isString() && !v.isNumber()) return std::nullopt;
    return Coercion::toText(v);
}

}  // namespace lumi
