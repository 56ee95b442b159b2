#pragma once

#include <map>
#include <string>
#include <string_view>

namespace lumi {

// The pieces of an address that opened the application.
struct AppLinkQuery {
    using Parameters = std::map<std::string, std::string, std::less<>>;

    // The query parameters: the text after the first "?" up to the next "?" or the end (none
    // without a "?"), split at each "&"; a piece without "=" is skipped; the key is the text
    // before the first "=", the value the text from there to the next "=" or the end; a later
    // key replaces an earlier one. Nothing is decoded.
    static Parameters parameters(std::string_view address);

    // %XX and %uXXXX sequences become the characters of those codes (a surrogate pair written
    // as two %u sequences one character; a lone surrogate U+FFFD); a "+" stays a "+"; any other
    // "%" is kept as it stands. The result is always UTF-8.
    static std::string percentDecode(std::string_view text);

    // Whether the address is the social network's link to the application: its scheme is
    // "fb" followed by the application id and its host "applinks", before the path, the query
    // or the end.
    static bool isSocialAppLink(std::string_view address, std::string_view appId);
};

}  // namespace lumi
