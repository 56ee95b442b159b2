#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/value/Ref.h"
#include "platform/value/Value.h"

namespace lumi {

class Array;

// How the social network's Graph answers are read: failures, the list a page carries and the
// path of the page after it.
struct GraphPages {
    // Null (or nothing), an object with an "error" member, or one whose "body" has "error".
    static bool failed(const Value& answer);
    // The page itself when it is a list, else its "data" member when that is a list; null
    // when it carries neither.
    static Ref<Array> entries(const Value& page);
    // `base` followed by the page's "paging.next" link from its first "?" on (the link's query,
    // which carries the cursor). None without a next link, or when the link has no query: the
    // network's cursor cannot be carried, so paging stops there.
    static std::optional<std::string> nextPath(const Value& page, std::string_view base);
    // A member as text; none when it is missing or not a text or number.
    static std::optional<std::string> text(const Value& record, std::string_view member);
};

}  // namespace lumi
