/*
 * Checks the three steps for reading an app link: recognizing its form, splitting its query into
 * parameters, and decoding percent escapes. Splitting leaves the values encoded, so a caller that
 * needs plain text must decode them afterwards. Decoded text must be valid UTF-8 even when the
 * input is not.
 */
#include "core/util/AppLinkQuery.h"

#include <gtest/gtest.h>

#include "core/util/Utf8.h"

namespace lumi {
namespace {

TEST(AppLinkQueryTest, query_parameters) {
    struct Case {
        const char* address;
        AppLinkQuery::Parameters expected;
    };
    const Case cases[] = {
        {"fb1://applinks", {}},
        {"fb1://applinks?ticketId=T&kxSrc=mail", {{"ticketId", "T"}, {"kxSrc", "mail"}}},
        {"fb1://applinks?a=1=2", {{"a", "1"}}},
        {"fb1://applinks?a=1&a=2", {{"a", "2"}}},
        {"fb1://applinks?flag&b=", {{"b", ""}}},
        {"fb1://applinks?a=1?b=2", {{"a", "1"}}},
        {"fb1://applinks?a=%41+b", {{"a", "%41+b"}}},
    };
    // Text after a second "=" or a second "?" is dropped, so "a=1=2" gives 1. A repeated key keeps
    // its last value, a key without "=" is left out, and "b=" is kept as empty.
    for (const Case& c : cases) EXPECT_EQ(AppLinkQuery::parameters(c.address), c.expected) << c.address;
}

TEST(AppLinkQueryTest, percent_decoding) {
    struct Case {
        const char* text;
        const char* decoded;
    };
    const Case cases[] = {
        {"a%3Db%26c", "a=b&c"},
        {"one+two", "one+two"},
        {"%u00e9t%E9", "\u00e9t\u00e9"},
        {"%uD83D%uDE00", "\U0001F600"},
        {"%uD83Dx", "\uFFFDx"},
        {"%uDE00", "\uFFFD"},
        {"100%", "100%"},
        {"%G1", "%G1"},
        {"%u12", "%u12"},
        {"%2541", "%41"},
    };
    // Each %uXXXX is a UTF-16 unit: a matching pair joins into one character, and a lone half
    // becomes U+FFFD. Incomplete escapes stay as written. Decoding runs once, so "%2541" becomes
    // "%41" and not "A".
    for (const Case& c : cases) {
        const std::string decoded = AppLinkQuery::percentDecode(c.text);
        EXPECT_EQ(decoded, c.decoded) << c.text;
        EXPECT_TRUE(utf8::isValid(decoded)) << c.text;
    }
    EXPECT_TRUE(utf8::isValid(AppLinkQuery::percentDecode("\xff%41")));
}

TEST(AppLinkQueryTest, only_the_networks_own_link_form_counts) {
    struct Case {
        const char* address;
        bool link;
    };
    const Case cases[] = {
        {"fb123://applinks", true},
        {"fb123://applinks?ticketId=T", true},
        {"fb123://applinks/path?x=1", true},
        {"https://evil.test/?fb123://applinks&ticketId=T", false},
        {"xfb123://applinks?ticketId=T", false},
        {"fb123://applinksx?ticketId=T", false},
        {"fb1234://applinks?ticketId=T", false},
        {"fb12://applinks", false},
    };
    // The app id must match in full, so neither 12 nor 1234 passes for 123. The link must start
    // the address, and "applinks" must be followed by the end, "/" or "?".
    for (const Case& c : cases) EXPECT_EQ(AppLinkQuery::isSocialAppLink(c.address, "123"), c.link) << c.address;
    EXPECT_FALSE(AppLinkQuery::isSocialAppLink("fb://applinks", ""));
}

}  // namespace
}  // namespace lumi
